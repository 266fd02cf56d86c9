target_link_libraries(test_content PRIVATE OpenSSL::SSL)
