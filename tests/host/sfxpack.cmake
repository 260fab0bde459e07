# The sfxpack tests run the built tool itself.
add_dependencies(host_tests sfxpack)
target_compile_definitions(host_tests PRIVATE SFXPACK_PATH="$<TARGET_FILE:sfxpack>")
