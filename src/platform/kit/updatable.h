// Something that is updated in three hooks, in this order, with the step's time in seconds.
#pragma once

namespace platform::kit {

class Updatable {
 public:
  virtual void PreUpdate(float dt) = 0;
  virtual void UpdateBehaviour(float dt) = 0;
  virtual void PostUpdate(float dt) = 0;

 protected:
  ~Updatable() = default;
};

}  // namespace platform::kit
