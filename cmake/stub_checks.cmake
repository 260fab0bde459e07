# Checks of the built stub.
find_program(MINGW_OBJDUMP i686-w64-mingw32-objdump REQUIRED)
find_program(MINGW_NM i686-w64-mingw32-nm REQUIRED)

# After linking: the builder and the header check find the ParameterBlock by its
# 8 marker bytes, so they must occur exactly once in tarvelsfx.exe. The checker
# is a host tool (tools/markercheck) from HOST_TOOLS_DIR.
add_custom_command(TARGET tarvelsfx POST_BUILD
  COMMAND ${HOST_TOOLS_DIR}/markercheck/markercheck $<TARGET_FILE:tarvelsfx>
  COMMENT "Checking that tarvelsfx.exe holds the parameter block marker once"
  VERBATIM)

# The image itself: 32-bit GUI, subsystem 4.0, system DLLs only, stripped.
add_test(NAME stub_image
  COMMAND ${CMAKE_SOURCE_DIR}/tests/image/check_stub_image.sh $<TARGET_FILE:tarvelsfx> ${MINGW_OBJDUMP})

# The stub stays within 44 KiB.
add_test(NAME stub_size
  COMMAND ${CMAKE_COMMAND} -DFILE=$<TARGET_FILE:tarvelsfx> -DLIMIT=45056
          -P ${CMAKE_SOURCE_DIR}/cmake/check_file_size.cmake)

# The decoder calls none of the memory routines: the stub's own are plain byte loops,
# and the 32-bit benchmark, which links the C runtime's, must run the stub's code.
add_test(NAME stub_decoder_calls_no_memory_routines
  COMMAND ${CMAKE_COMMAND} -DNM=${MINGW_NM} -DLIBRARY=$<TARGET_FILE:stub_decoder>
          -P ${CMAKE_SOURCE_DIR}/cmake/check_no_memory_calls.cmake)
