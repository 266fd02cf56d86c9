// A new, empty folder that is removed with all it holds when the test is done with it.
//
//   tovra_test::TempFolder app;
//   const auto scene = app.Write("Scenes/Main.json", R"({"objects": []})");
#pragma once

#include <filesystem>
#include <string_view>

namespace tovra_test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const noexcept { return path_; }
  // Makes the folders on the way, and returns the file's full path.
  std::filesystem::path Write(const std::filesystem::path& relative, std::string_view content) const;

 private:
  std::filesystem::path path_;
};

}  // namespace tovra_test
