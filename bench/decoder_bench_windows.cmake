# Cross tree: the 32-bit Windows decoder benchmark, run under Wine by
# run_decoder_benches.sh. It links the decoder library the stub links (stub_decoder,
# compiled as the stub compiles it) against mingw's static zlib; the benchmark's own
# code may use the C and C++ runtime.
find_library(MINGW_ZLIB NAMES libz.a REQUIRED)
set(BENCH_DIR ${CMAKE_SOURCE_DIR}/bench)
add_library(stub_byte_source STATIC
  ${CMAKE_SOURCE_DIR}/core/member_data.cpp
  ${CMAKE_SOURCE_DIR}/core/extraction_state.cpp
  ${CMAKE_SOURCE_DIR}/core/memory_helpers.cpp)
target_compile_options(stub_byte_source PRIVATE ${STUB_COMPILE_OPTIONS})
add_executable(decoder_bench_windows
  ${BENCH_DIR}/decoder_bench_windows.cpp ${BENCH_DIR}/peer_comparison.cpp
  ${BENCH_DIR}/corpus_folder.cpp ${BENCH_DIR}/generated_inputs.cpp
  ${BENCH_DIR}/windows_bench_platform.cpp)
target_compile_options(decoder_bench_windows PRIVATE -O2)
target_link_options(decoder_bench_windows PRIVATE -static -s)
target_link_libraries(decoder_bench_windows PRIVATE stub_decoder stub_byte_source stub_decoder
  ${MINGW_ZLIB})

# Not a timed test: one round on small generated inputs, which checks under Wine that the
# stub's build of the decoder gives every input back at every level (the benchmark stops
# with a message otherwise). It needs the Wine session of tests/wine.
add_test(NAME decoder_bench_windows_decodes
  COMMAND ${CMAKE_SOURCE_DIR}/tests/wine/wine-run.sh $<TARGET_FILE:decoder_bench_windows>
          --generated 512 0 1)
set_tests_properties(decoder_bench_windows_decodes PROPERTIES
  FIXTURES_REQUIRED wine_session
  ENVIRONMENT TARVEL_WINE_STATE=${CMAKE_BINARY_DIR}/wine-session
  TIMEOUT 600)
