// Whole files as bytes.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Raises DataError naming the file when it is missing or cannot be read.
std::string ReadFile(const std::filesystem::path& file);

}  // namespace platform
