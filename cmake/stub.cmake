# Cross tree: the stub tarvelsfx.exe, a CRT-free 32-bit GUI program, plus the
# Windows-side test driver and the 32-bit decoder benchmark. Needs the host tree's
# tools (HOST_TOOLS_DIR).
set(HOST_TOOLS_DIR "" CACHE PATH "Folder of the host-built tools (mkres, sfxpack)")
if(NOT HOST_TOOLS_DIR)
  message(FATAL_ERROR "Set HOST_TOOLS_DIR to the host tree's tools folder")
endif()

file(GLOB STUB_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/core/windows/*.cpp
  ${CMAKE_SOURCE_DIR}/ui/*.cpp)

# -fno-ident: no compiler version string in each object's read-only data (1.3 KiB).
set(STUB_COMPILE_OPTIONS
  -Os -ffreestanding -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables
  -fno-stack-protector -mno-stack-arg-probe -fno-threadsafe-statics
  -fno-tree-loop-distribute-patterns -fno-ident)

# The decoder is the one place where the stub's speed shows, so it is compiled for
# speed (-O2 after -Os wins); everything else is compiled for size. It is a library
# of its own so that the 32-bit benchmark links exactly the stub's decoder code.
file(GLOB DECODER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/decoder/*.cpp)
list(REMOVE_ITEM PORTABLE_SOURCES ${DECODER_SOURCES})
add_library(stub_decoder STATIC ${DECODER_SOURCES})
target_compile_options(stub_decoder PRIVATE ${STUB_COMPILE_OPTIONS} -O2)

include(${CMAKE_SOURCE_DIR}/resources/resources.cmake)

add_executable(tarvelsfx WIN32 ${PORTABLE_SOURCES} ${STUB_SOURCES} ${STUB_GENERATED_SOURCES})
add_dependencies(tarvelsfx built_in_resources)
# Windows keeps the stack 4-byte aligned and the stub uses no SSE, so the code compiled
# for size keeps no wider alignment (about 1 KiB less code); the decoder, compiled for
# speed, keeps the compiler's default, which measures faster there.
target_compile_options(tarvelsfx PRIVATE ${STUB_COMPILE_OPTIONS} -mpreferred-stack-boundary=2)
target_include_directories(tarvelsfx PRIVATE ${CMAKE_BINARY_DIR}/generated)
set_target_properties(tarvelsfx PROPERTIES LINKER_LANGUAGE CXX)
target_link_options(tarvelsfx PRIVATE
  -nostdlib -nostartfiles -mwindows -Wl,-e,_EntryPoint@0
  -Wl,--major-subsystem-version,4 -Wl,--minor-subsystem-version,0
  -Wl,--major-os-version,4 -Wl,--minor-os-version,0
  $<$<CONFIG:Release>:-s>)
# Only system DLLs; libgcc supplies the compiler's own helpers (64-bit division).
set(CMAKE_CXX_STANDARD_LIBRARIES "")
set(CMAKE_C_STANDARD_LIBRARIES "")
target_link_libraries(tarvelsfx PRIVATE stub_decoder kernel32 user32 gdi32 shell32 advapi32 gcc)

include(${CMAKE_SOURCE_DIR}/cmake/stub_checks.cmake)
include(${CMAKE_SOURCE_DIR}/bench/decoder_bench_windows.cmake)
