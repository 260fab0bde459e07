# Cross tree: the stub tarvelsfx.exe, a CRT-free 32-bit GUI program, plus the
# Windows-side test driver. Needs the host tree's tools (HOST_TOOLS_DIR).
set(HOST_TOOLS_DIR "" CACHE PATH "Folder of the host-built tools (mkres, sfxpack)")
if(NOT HOST_TOOLS_DIR)
  message(FATAL_ERROR "Set HOST_TOOLS_DIR to the host tree's tools folder")
endif()

file(GLOB STUB_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/core/windows/*.cpp
  ${CMAKE_SOURCE_DIR}/ui/*.cpp)

set(STUB_COMPILE_OPTIONS
  -Os -ffreestanding -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables
  -fno-stack-protector -mno-stack-arg-probe -fno-threadsafe-statics
  -fno-tree-loop-distribute-patterns)

include(${CMAKE_SOURCE_DIR}/resources/resources.cmake OPTIONAL)

add_executable(tarvelsfx WIN32 ${PORTABLE_SOURCES} ${STUB_SOURCES} ${STUB_GENERATED_SOURCES})
target_compile_options(tarvelsfx PRIVATE ${STUB_COMPILE_OPTIONS})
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
target_link_libraries(tarvelsfx PRIVATE kernel32 user32 gdi32 shell32 advapi32 gcc)

include(${CMAKE_SOURCE_DIR}/cmake/stub_checks.cmake OPTIONAL)

# The image itself: 32-bit GUI, subsystem 4.0, system DLLs only, stripped.
find_program(MINGW_OBJDUMP i686-w64-mingw32-objdump REQUIRED)
add_test(NAME stub_image
  COMMAND ${CMAKE_SOURCE_DIR}/tests/image/check_stub_image.sh $<TARGET_FILE:tarvelsfx> ${MINGW_OBJDUMP})
