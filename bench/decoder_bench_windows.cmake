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
  ${BENCH_DIR}/corpus_folder.cpp ${BENCH_DIR}/windows_bench_platform.cpp)
target_compile_options(decoder_bench_windows PRIVATE -O2)
target_link_options(decoder_bench_windows PRIVATE -static -s)
target_link_libraries(decoder_bench_windows PRIVATE stub_decoder stub_byte_source stub_decoder
  ${MINGW_ZLIB})
