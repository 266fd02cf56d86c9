// UI widgets: text label, slider, raw image and button. They hold what they show; the player
// draws the active ones in the terminal.
//
//   text->set_text("资源加载中..");
//   slider->set_value(0.2f);
//   button->Click();   // calls the stored listeners, then the runtime ones
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/scene/scene_object.h"

namespace platform::ui {

class Text : public Component {
 public:
  const std::string& text() const noexcept { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }

  static void Describe(TypeBuilder<Text>& type);

 private:
  std::string text_;
};

// A bar that shows a value within its range; values outside are clamped, and only
// the clamped value is kept.
class Slider : public Component {
 public:
  float min_value() const noexcept { return min_value_; }
  float max_value() const noexcept { return max_value_; }
  // Raises ArgumentError when min_value > max_value; the value is clamped into the new range.
  void SetRange(float min_value, float max_value);
  float value() const noexcept { return value_; }
  void set_value(float value);
  // The value as a fraction of the range, 0..1.
  float fraction() const;

  static void Describe(TypeBuilder<Slider>& type);

 private:
  float min_value_ = 0.f;
  float max_value_ = 1.f;
  float value_ = 0.f;
};

// Shows a texture; the texture is any engine object (a render texture, an image).
class RawImage : public Component {
 public:
  const std::shared_ptr<Object>& texture() const noexcept { return texture_; }
  void set_texture(std::shared_ptr<Object> texture) { texture_ = std::move(texture); }

  static void Describe(TypeBuilder<RawImage>& type);

 private:
  std::shared_ptr<Object> texture_;
};

// A stored listener: a component of the scene and the name of one of its public operations.
// Stored as { "target": <component id>, "method": "OpenUrl" }.
struct StoredListener {
  Ref<Component> target;
  std::string method;

  static void Describe(TypeBuilder<StoredListener>& type);
};

class Button : public Component {
 public:
  bool interactable = true;
  std::vector<StoredListener> listeners;  // stored as "onClick"
  Event<> clicked;                        // runtime listeners, after the stored ones

  // Calls the stored listeners in order, then the runtime ones; does nothing unless the button
  // is interactable, enabled and active. A listener whose target is absent is skipped; one
  // whose operation is unknown raises ArgumentError naming it.
  void Click();

  // The label shown on the button: the text of the first Text on it or below it.
  std::string Label() const;

  static void Describe(TypeBuilder<Button>& type);
};

}  // namespace platform::ui
