# Only loaded logic can fill a mask, so the player's saving of masks is tested in this process.
target_sources(test_gles PRIVATE ${CMAKE_SOURCE_DIR}/player/snapshots.cpp)
target_include_directories(test_gles PRIVATE ${CMAKE_SOURCE_DIR}/player)
