/*
 * Keeps one table of named static texts for the whole process and puts them in place of the tokens
 * in load paths. The table holds pointers, so a text that changes after its registration shows in
 * the next expansion.
 */
#include "platform/content/load_path.h"

#include <map>
#include <mutex>

#include "platform/core/errors.h"

namespace platform {

namespace {

struct StaticTexts {
  std::mutex mutex;
  std::map<std::string, const std::string*, std::less<>> by_name;
};

// Built on first use: registrations run during static initialisation of any file.
StaticTexts& Texts() {
  static StaticTexts texts;
  return texts;
}

const std::string* FindText(std::string_view name) {
  std::lock_guard lock(Texts().mutex);
  const auto found = Texts().by_name.find(name);
  return found == Texts().by_name.end() ? nullptr : found->second;
}

}  // namespace

void RegisterStaticText(const std::string& name, const std::string* text) {
  std::lock_guard lock(Texts().mutex);
  // A name that is taken keeps its first text, because emplace does not overwrite.
  if (!Texts().by_name.emplace(name, text).second)
    throw InvalidOperationError("The static text '" + name + "' is registered twice.");
}

std::string ExpandLoadPath(std::string_view load_path) {
  std::string expanded;
  std::string_view rest = load_path;
  // With "/srv/c" registered as a.url, "{a.url}/files/x" has its braces at 0 and 6, and becomes
  // "/srv/c/files/x". Inserted text is not searched for tokens, so expansion always ends.
  for (auto open = rest.find('{'); open != rest.npos; open = rest.find('{')) {
    const auto close = rest.find('}', open);
    const std::string* text = close == rest.npos ? nullptr : FindText(rest.substr(open + 1, close - open - 1));
    if (!text) {
      const std::string token(rest.substr(open, close == rest.npos ? close : close - open + 1));
      throw ContentError("unknown token '" + token + "' in the load path '" + std::string(load_path) + "'");
    }
    expanded.append(rest.substr(0, open)).append(*text);
    rest.remove_prefix(close + 1);
  }
  return expanded.append(rest);
}

}  // namespace platform
