// A loaded code module as reflection shows it: its types by full name, their public methods by name.
//
//   if (const CodeType* launcher = module->FindType("Tovra.UI.Launcher"))
//     if (const CodeMethod* run = launcher->FindMethod("Run")) run->Invoke();
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::runtime {

class CodeMethod {
 public:
  // `body` is called only for a static method without parameters.
  CodeMethod(std::string name, bool is_static, int parameter_count, std::function<void()> body);

  const std::string& name() const noexcept { return name_; }

  // Runs the method on the calling thread, with no target object and no arguments. One that needs
  // them raises InvalidOperationError or ArgumentError without running; an error raised inside
  // the method reaches the caller wrapped in an InvocationError.
  void Invoke() const;

 private:
  std::string name_;
  bool is_static_;
  int parameter_count_;
  std::function<void()> body_;
};

class CodeType {
 public:
  CodeType(std::string full_name, std::vector<CodeMethod> methods);

  const std::string& full_name() const noexcept { return full_name_; }

  // The one public method of exactly that name, static or instance; null when there is
  // none; AmbiguousMatchError when there are several.
  const CodeMethod* FindMethod(std::string_view name) const;

 private:
  std::string full_name_;
  std::vector<CodeMethod> methods_;
};

class CodeModule {
 public:
  CodeModule(std::string name, std::vector<CodeType> types);

  const std::string& name() const noexcept { return name_; }

  // The type of exactly that full name (letter case counts), or null.
  const CodeType* FindType(std::string_view full_name) const;

 private:
  std::string name_;
  std::vector<CodeType> types_;
};

}  // namespace platform::runtime
