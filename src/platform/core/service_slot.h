// One installed implementation of a service interface (content system, code run time, app
// services): installed and read from any thread; tests swap in doubles.
#pragma once

#include <memory>
#include <mutex>

namespace platform {

template <class T>
class ServiceSlot {
 public:
  void Set(std::shared_ptr<T> service) {
    std::lock_guard lock(mutex_);
    service_ = std::move(service);
  }
  std::shared_ptr<T> Get() const {
    std::lock_guard lock(mutex_);
    return service_;
  }

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<T> service_;
};

}  // namespace platform
