# The message table tests run mkres itself; the generated resources come with the
# host platform library.
target_compile_definitions(host_tests PRIVATE
  MKRES_PATH="$<TARGET_FILE:mkres>"
  RESOURCES_DIR="${CMAKE_SOURCE_DIR}/resources")
