/*
 * Turns JSON text into one document and checks the limits while the parser's events arrive.
 * Containers still open sit on a fixed stack; a finished value moves into the innermost open one,
 * or becomes the root when none is open. An object gathers its keys and values in two parallel
 * lists, which are joined when it closes. The same stack yields the path that an error names.
 */
#include "platform/storage/json.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/errors.h"
#include "platform/core/file.h"

namespace platform {

namespace {

// Builds the document from the parser's events. The library's own builder knows no limits and
// cannot say in which field an error lies.
class DocumentBuilder final : public nlohmann::json_sax<Json> {
 public:
  DocumentBuilder(Json& root, const std::string& origin) : root_(root), origin_(origin) {}

  bool null() override { return Add(nullptr); }
  bool boolean(bool value) override { return Add(value); }
  bool number_integer(number_integer_t value) override { return Add(value); }
  bool number_unsigned(number_unsigned_t value) override { return Add(value); }
  bool number_float(number_float_t value, const string_t&) override { return Add(value); }
  bool string(string_t& value) override { return Add(value); }
  bool binary(binary_t&) override { return false; }

  bool start_object(std::size_t) override { return Open(true); }
  bool start_array(std::size_t) override { return Open(false); }

  bool key(string_t& key) override {
    Container& object = open_[depth_ - 1];
    const bool repeated = std::find(object.keys.begin(), object.keys.end(), key) != object.keys.end();
    // Added before the checks so that the path in the message ends in this key: {"a":1,"a":2}
    // fails with "a: the key is repeated".
    object.keys.push_back(key);
    if (repeated) Fail("the key is repeated");
    if (object.keys.size() > kMaxJsonKeys) Fail("more than " + std::to_string(kMaxJsonKeys) + " keys in one object");
    return true;
  }

  bool end_object() override {
    // The depth drops first, so that Add puts the finished object into its parent and not into
    // itself.
    Container& source = open_[--depth_];
    // Sized once: growing the library's ordered map would copy every value already in it.
    Json::object_t members;
    members.reserve(source.keys.size());
    for (std::size_t i = 0; i < source.keys.size(); ++i)
      members.emplace_back(std::move(source.keys[i]), std::move(source.values[i]));
    return Add(std::move(members));
  }

  bool end_array() override { return Add(std::move(open_[--depth_].values)); }

  bool parse_error(std::size_t, const std::string& token, const Json::exception& error) override {
    // The parser reports a number too large for a double as out_of_range, with the number's text
    // as the token.
    if (dynamic_cast<const Json::out_of_range*>(&error)) Fail("the number " + token + " is out of range");
    // The library's text opens with its own error number in brackets, which tells a reader nothing.
    const std::string_view text = error.what();
    throw DataError(origin_ + ": malformed JSON: " + std::string(text.substr(text.find("] ") + 2)));
  }

 private:
  struct Container {
    bool is_object = false;
    std::vector<std::string> keys;
    Json::array_t values;
  };

  bool Open(bool is_object) {
    // Also guards the fixed stack: with 64 containers open, the last slot, 63, is taken.
    if (depth_ == kMaxJsonDepth) Fail("nested more than " + std::to_string(kMaxJsonDepth) + " deep");
    Container& container = open_[depth_++];
    container.is_object = is_object;
    // Slots are reused, so what an earlier container at this depth left behind must go.
    container.keys.clear();
    container.values.clear();
    return true;
  }

  bool Add(Json value) {
    if (depth_ == 0)
      root_ = std::move(value);
    else
      open_[depth_ - 1].values.push_back(std::move(value));
    return true;
  }

  [[noreturn]] void Fail(const std::string& reason) const {
    constexpr std::size_t kShownLevels = 12;
    std::string path;
    for (std::size_t i = 0; i < std::min(depth_, kShownLevels); ++i) {
      // Finished elements are already in the list, so its size is the index of the one being read.
      // For {"a":[1,2,{"b": the path is "a[2].b".
      if (!open_[i].is_object)
        path += "[" + std::to_string(open_[i].values.size()) + "]";
      else if (!open_[i].keys.empty())
        path += (path.empty() ? "" : ".") + open_[i].keys.back();
    }
    if (depth_ > kShownLevels) path += "...";
    throw DataError(origin_ + ": " + (path.empty() ? "" : path + ": ") + reason);
  }

  Json& root_;
  const std::string& origin_;
  Container open_[kMaxJsonDepth];
  std::size_t depth_ = 0;
};

}  // namespace

JsonDocument ParseJson(std::string_view text, const std::string& origin) {
  auto document = std::make_shared<Json>();
  DocumentBuilder builder(*document, origin);
  // The result can be ignored: bad text ends in an exception from the builder, not in a false
  // return.
  Json::sax_parse(text, &builder);
  return document;
}

JsonDocument ReadJsonFile(const std::filesystem::path& file) { return ParseJson(ReadFile(file), file.string()); }

JsonDocument CopyJson(const Json& value) { return std::make_shared<const Json>(value); }

}  // namespace platform
