# Host tree: the portable code as a library, the test tooling, the unit tests,
# the fuzz target and the benchmark.
find_package(GTest REQUIRED)
find_package(ZLIB REQUIRED)

add_library(tarvel_portable STATIC ${PORTABLE_SOURCES})
target_compile_options(tarvel_portable PRIVATE -O2)

add_subdirectory(tools)
add_subdirectory(tests/host)
add_subdirectory(bench)
