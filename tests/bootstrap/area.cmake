target_compile_definitions(test_bootstrap PRIVATE
  TOVRA_SAMPLE_LOGIC_PATH="$<TARGET_FILE:sample_logic>"
  TOVRA_SAMPLE_METADATA_DIR="$<TARGET_PROPERTY:sample_metadata,BINARY_DIR>/metadata")
add_dependencies(test_bootstrap sample_logic sample_metadata)
