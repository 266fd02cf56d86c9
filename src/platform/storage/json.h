// The one reader of JSON text, for scenes, assets, settings and catalogs. Files come from outside,
// so it has limits, and every error is a DataError that names the file and the place in it.
//
// This header only names the document type. Read a document through a ValueReader (value.h);
// only code that takes JSON apart by hand includes <nlohmann/json.hpp>, which is slow to compile.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace platform {

using Json = nlohmann::ordered_json;
using JsonDocument = std::shared_ptr<const Json>;

// Copying and printing a document recurse, so its depth must be bounded.
inline constexpr std::size_t kMaxJsonDepth = 64;
// Keys keep their order and are searched one by one; long collections belong in arrays.
inline constexpr std::size_t kMaxJsonKeys = 256;

// `origin` names the text in messages. Refuses malformed text, a repeated key, a number too large
// for a double, and anything beyond the limits above. Safe on any thread.
JsonDocument ParseJson(std::string_view text, const std::string& origin);
JsonDocument ReadJsonFile(const std::filesystem::path& file);
// A part of a document as a document of its own.
JsonDocument CopyJson(const Json& value);

}  // namespace platform
