# cmake -DNM=nm -DLIBRARY=lib.a -P check_no_memory_calls.cmake: fails when an object
# of LIBRARY refers to memcpy, memmove, memset or memcmp.
execute_process(COMMAND ${NM} -u ${LIBRARY} OUTPUT_VARIABLE undefined RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "_(memcpy|memmove|memset|memcmp)" calls "${undefined}")
if(calls)
  message(FATAL_ERROR "${LIBRARY} calls ${calls}")
endif()
message(STATUS "${LIBRARY} calls no memory routine")
