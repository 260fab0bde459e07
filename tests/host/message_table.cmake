# The message table tests use the generated resources and run mkres itself.
include(${CMAKE_SOURCE_DIR}/resources/resources.cmake)
target_sources(host_tests PRIVATE ${STUB_GENERATED_SOURCES})
add_dependencies(host_tests mkres)
target_compile_definitions(host_tests PRIVATE
  MKRES_PATH="$<TARGET_FILE:mkres>"
  RESOURCES_DIR="${CMAKE_SOURCE_DIR}/resources")
