# The fuzz targets over the program's file and its archive (tests/fuzz/fuzz_inputs.h):
# the whole run, the run over a spanned set, and start-up. Each is built with clang++
# like the decoder's (decoder_fuzz.cmake) and run for about a minute by a CTest test, on
# a seed corpus that make_archive_seeds.sh makes at test time from real archives.
if(TARVEL_SANITIZE)
  return()  # the sanitizer tree holds the unit tests alone
endif()
set(ARCHIVE_FUZZ_DIR ${CMAKE_SOURCE_DIR}/tests/fuzz)
# Each target: its name, its test and its dictionary.
set(ARCHIVE_FUZZ_TESTS archive_run ArchiveRunFuzz archive spanned_run SpannedRunFuzz archive
    startup StartupFuzz startup)
if(NOT FUZZ_CLANGXX)
  foreach(test ArchiveRunFuzz SpannedRunFuzz StartupFuzz)
    add_test(NAME ${test} COMMAND sh -c
             "echo 'clang++ is missing, so the fuzz targets cannot be built; scripts/bootstrap.sh installs it' >&2; exit 1")
  endforeach()
  return()
endif()

add_executable(make_fuzz_seeds ${ARCHIVE_FUZZ_DIR}/make_fuzz_seeds.cpp ${ARCHIVE_FUZZ_DIR}/input_makers.cpp)
target_link_libraries(make_fuzz_seeds PRIVATE host_platform sfxpack_builder)

while(ARCHIVE_FUZZ_TESTS)
  list(POP_FRONT ARCHIVE_FUZZ_TESTS name test dictionary)
  set(binary ${CMAKE_CURRENT_BINARY_DIR}/${name}_fuzzer)
  add_clang_fuzzer(${name}_fuzz ${binary} ${ARCHIVE_FUZZ_DIR}/${name}_fuzz.cpp ${FUZZ_RUN_SOURCES}
                   LINK_OPTIONS ${FUZZ_RUN_LINK_OPTIONS})
  add_test(NAME ${test}
           COMMAND ${ARCHIVE_FUZZ_DIR}/run_fuzz.sh ${binary} ${CMAKE_CURRENT_BINARY_DIR}/${name}-fuzz-run 55 8192
                   ${ARCHIVE_FUZZ_DIR}/${dictionary}.dict
                   ${ARCHIVE_FUZZ_DIR}/make_archive_seeds.sh $<TARGET_FILE:make_fuzz_seeds>
                   $<TARGET_FILE:sfxpack> ${name})
  set_tests_properties(${test} PROPERTIES TIMEOUT 300)
endwhile()
