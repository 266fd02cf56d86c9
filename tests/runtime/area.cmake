target_compile_definitions(test_runtime PRIVATE TOVRA_WRITE_METADATA_PATH="$<TARGET_FILE:write_metadata>")
add_dependencies(test_runtime write_metadata)
