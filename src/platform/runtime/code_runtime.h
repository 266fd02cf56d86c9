// The run time for code loaded at run time: supplementary metadata for modules compiled
// ahead of time, code modules loaded from raw images, and reflection over their types.
// Runtime::SetCurrent installs the implementation (tests: a double).
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

namespace platform::runtime {

enum class HomologousImageMode : std::int32_t { Consistent = 0, SuperSet = 1 };

enum class LoadImageErrorCode : std::int32_t {
  OK = 0,
  BAD_IMAGE = 1,
  NOT_IMPLEMENT = 2,
  AOT_ASSEMBLY_NOT_FIND = 3,
  HOMOLOGOUS_ONLY_SUPPORT_AOT_ASSEMBLY = 4,
  HOMOLOGOUS_ASSEMBLY_HAS_LOADED = 5,
  INVALID_HOMOLOGOUS_MODE = 6,
};

std::string_view EnumName(HomologousImageMode mode);
std::string_view EnumName(LoadImageErrorCode code);

// A public method of a loaded type.
class MethodInfo {
 public:
  using Body = std::function<std::any(Object* target, const std::vector<std::any>& args)>;

  MethodInfo(std::string name, bool is_static, int parameter_count, Body body);

  const std::string& name() const noexcept { return name_; }
  bool is_static() const noexcept { return is_static_; }
  int parameter_count() const noexcept { return parameter_count_; }

  // Runs the method on the calling thread. An instance method without a target, or a wrong
  // argument count, raises InvalidOperationError or ArgumentError without running; an error
  // raised inside the method reaches the caller wrapped in an InvocationError.
  std::any Invoke(Object* target, const std::vector<std::any>& args) const;

 private:
  std::string name_;
  bool is_static_;
  int parameter_count_;
  Body body_;
};

class Type {
 public:
  Type(std::string full_name, std::vector<MethodInfo> methods);

  const std::string& full_name() const noexcept { return full_name_; }
  const std::vector<MethodInfo>& methods() const noexcept { return methods_; }

  // The one public method of exactly that name, static or instance; null when there is
  // none; AmbiguousMatchError when there are several.
  const MethodInfo* GetMethod(std::string_view name) const;

 private:
  std::string full_name_;
  std::vector<MethodInfo> methods_;
};

// A loaded code module and its types.
class Assembly {
 public:
  Assembly(std::string name, std::vector<Type> types);
  virtual ~Assembly() = default;

  const std::string& name() const noexcept { return name_; }
  const std::vector<Type>& types() const noexcept { return types_; }

  // The type of exactly that full name (letter case counts), or null.
  const Type* GetType(std::string_view full_name) const;

 private:
  std::string name_;
  std::vector<Type> types_;
};

class CodeRuntime {
 public:
  virtual ~CodeRuntime() = default;
  // Registers supplementary metadata for an ahead-of-time module; safe on a worker thread.
  virtual LoadImageErrorCode LoadMetadataForAOTAssembly(std::span<const std::uint8_t> image,
                                                        HomologousImageMode mode) = 0;
  // Loads a code module; raises ModuleError when the image cannot be loaded. Safe on a
  // worker thread.
  virtual std::shared_ptr<Assembly> LoadAssembly(std::span<const std::uint8_t> image) = 0;
};

class Runtime {
 public:
  // The installed run time; raises ModuleError when none is installed.
  static CodeRuntime& Current();
  static void SetCurrent(std::shared_ptr<CodeRuntime> runtime);
};

}  // namespace platform::runtime
