# refunzip.exe: the zlib-based reference extractor for the extraction benchmark. A
# 32-bit console program of the cross tree; unlike the stub it uses the mingw C and C++
# runtime, linked statically with the mingw zlib (libz-mingw-w64-dev).
find_library(MINGW_ZLIB NAMES libz.a REQUIRED)
file(GLOB REFUNZIP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/refunzip/*.cpp)
add_executable(refunzip ${REFUNZIP_SOURCES})
target_compile_options(refunzip PRIVATE -O2)
target_link_options(refunzip PRIVATE -static $<$<CONFIG:Release>:-s>)
target_link_libraries(refunzip PRIVATE ${MINGW_ZLIB} kernel32)
set_target_properties(refunzip PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools/refunzip)
