# Host tree: the portable code as a library, the test tooling, the unit tests,
# the fuzz target and the benchmark. With TARVEL_SANITIZE the tree is a second one for
# the unit tests alone, everything built with AddressSanitizer and UndefinedBehavior-
# Sanitizer, and any report ends the test that made it.
option(TARVEL_SANITIZE "Build the host unit tests with ASan and UBSan" OFF)
find_package(GTest REQUIRED)
find_package(ZLIB REQUIRED)

if(TARVEL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()

add_library(tarvel_portable STATIC ${PORTABLE_SOURCES})
target_compile_options(tarvel_portable PRIVATE -O2)

add_subdirectory(tools)
add_subdirectory(tests/host)
if(NOT TARVEL_SANITIZE)
  add_subdirectory(bench)
endif()
