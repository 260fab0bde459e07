# The sfxpack tests run the built tool itself.
add_dependencies(host_tests sfxpack)
target_compile_definitions(host_tests PRIVATE SFXPACK_PATH="$<TARGET_FILE:sfxpack>")
# The split rules of spanned sets are tested on the builder's library directly.
target_link_libraries(host_tests PRIVATE sfxpack_builder)
