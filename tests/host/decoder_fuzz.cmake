# The decoder's fuzz target: built with clang++ (libFuzzer, ASan, UBSan) beside the
# g++-built host tree, and run for a bounded time by a CTest test on a seed corpus
# that a small zlib program writes at test time. Without clang++ the test is still
# there and fails, saying why. add_clang_fuzzer serves the other fuzz targets too
# (fuzz_targets.cmake).
if(TARVEL_SANITIZE)
  return()  # the sanitizer tree holds the unit tests alone
endif()
find_program(FUZZ_CLANGXX NAMES clang++ clang++-14 clang++-15 clang++-16)
if(NOT FUZZ_CLANGXX)
  message(WARNING "clang++ not found: the DecoderFuzz test will fail")
  add_test(NAME DecoderFuzz COMMAND sh -c
           "echo 'clang++ is missing, so the decoder fuzz target cannot be built; scripts/bootstrap.sh installs it' >&2; exit 1")
  return()
endif()

set(FUZZ_DIR ${CMAKE_SOURCE_DIR}/tests/fuzz)
# The host platform, and the decoder and the whole portable core, which its byte source
# and sink reach.
set(FUZZ_PLATFORM_SOURCES
  ${CMAKE_SOURCE_DIR}/tests/host/host_platform.cpp
  ${CMAKE_SOURCE_DIR}/tests/host/host_messages.cpp
  ${STUB_GENERATED_SOURCES})
file(GLOB FUZZ_DECODER_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/decoder/*.cpp ${CMAKE_SOURCE_DIR}/core/*.cpp)
file(GLOB FUZZ_HEADERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/decoder/*.h ${CMAKE_SOURCE_DIR}/core/*.h
     ${CMAKE_SOURCE_DIR}/tests/host/*.h ${FUZZ_DIR}/*.h)

# Builds BINARY from the given sources, the host platform and the portable code, as the
# target TARGET, linked with the options after LINK_OPTIONS. The file is named apart from
# the target: Ninja refuses a target and a file of one name.
function(add_clang_fuzzer target binary)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "LINK_OPTIONS")
  add_custom_command(
    OUTPUT ${binary}
    COMMAND ${FUZZ_CLANGXX} -std=c++20 -O1 -g -Wall -Wextra -Werror
            -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
            -I${CMAKE_SOURCE_DIR} ${arg_UNPARSED_ARGUMENTS} ${FUZZ_PLATFORM_SOURCES} ${FUZZ_DECODER_SOURCES}
            ${arg_LINK_OPTIONS} -lz -o ${binary}
    DEPENDS ${arg_UNPARSED_ARGUMENTS} ${FUZZ_PLATFORM_SOURCES} ${FUZZ_DECODER_SOURCES} ${FUZZ_HEADERS}
    COMMENT "Building the fuzz target ${target} with clang++"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${binary})
  add_dependencies(${target} built_in_resources)
endfunction()

set(FUZZ_BINARY ${CMAKE_CURRENT_BINARY_DIR}/inflate_fuzzer)
add_clang_fuzzer(inflate_fuzz ${FUZZ_BINARY} ${FUZZ_DIR}/inflate_fuzz.cpp)

add_executable(inflate_fuzz_seeds ${FUZZ_DIR}/make_seeds.cpp)
target_link_libraries(inflate_fuzz_seeds PRIVATE ZLIB::ZLIB)

add_test(NAME DecoderFuzz
         COMMAND ${FUZZ_DIR}/run_fuzz.sh ${FUZZ_BINARY} ${CMAKE_CURRENT_BINARY_DIR}/fuzz-run 55 4096 -
                 $<TARGET_FILE:inflate_fuzz_seeds>)
set_tests_properties(DecoderFuzz PROPERTIES TIMEOUT 240)
