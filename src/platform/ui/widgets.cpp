#include "platform/ui/widgets.h"

#include "platform/core/errors.h"
#include "platform/core/text.h"
#include "platform/storage/type_registry.h"

namespace platform::ui {

namespace {

// Not std::clamp: while a file is read bound by bound, the minimum may lie above the maximum.
float ClampInto(float value, float min_value, float max_value) {
  if (value < min_value) return min_value;
  if (value > max_value) return max_value;
  return value;
}

const MethodBinding& FindListenerMethod(const Object& target, const std::string& method) {
  const TypeInfo* type = TypeRegistry::Global().TypeOf(target);
  const MethodBinding* binding = type ? type->FindMethod(method) : nullptr;
  if (!binding)
    throw ArgumentError("Method '" + method + "' is not a public operation of type '" +
                        TypeRegistry::Global().NameOf(target) + "'.");
  return *binding;
}

}  // namespace

void Text::Describe(TypeBuilder<Text>& type) { type.Field("text", &Text::text_); }

void Slider::SetRange(float min_value, float max_value) {
  if (min_value > max_value)
    throw ArgumentError("Slider '" + name() + "': the minimum " + FloatToText(min_value) + " is above the maximum " +
                        FloatToText(max_value) + ".");
  min_value_ = min_value;
  max_value_ = max_value;
  value_ = ClampInto(value_, min_value_, max_value_);
}

void Slider::set_value(float value) { value_ = ClampInto(value, min_value_, max_value_); }

float Slider::fraction() const {
  if (max_value_ == min_value_) return 0.f;
  return Clamp01((value_ - min_value_) / (max_value_ - min_value_));
}

void Slider::Describe(TypeBuilder<Slider>& type) {
  // Read one by one from a file, so the range is set bound by bound; the value comes last and
  // is clamped into the range read before it.
  type.Property("minValue", &Slider::min_value,
                [](Slider& slider, float min_value) {
                  slider.min_value_ = min_value;
                  slider.value_ = ClampInto(slider.value_, slider.min_value_, slider.max_value_);
                })
      .Property("maxValue", &Slider::max_value,
                [](Slider& slider, float max_value) {
                  slider.max_value_ = max_value;
                  slider.value_ = ClampInto(slider.value_, slider.min_value_, slider.max_value_);
                })
      .Property("value", &Slider::value, &Slider::set_value);
}

void RawImage::Describe(TypeBuilder<RawImage>&) {}

void StoredListener::Describe(TypeBuilder<StoredListener>& type) {
  type.Field("target", &StoredListener::target)
      .Property("method", &StoredListener::method, [](StoredListener& listener, std::string method) {
        // A misspelt operation is found when the scene loads, not when the button is first used.
        if (IsPresent(listener.target)) FindListenerMethod(*listener.target, method);
        listener.method = std::move(method);
      });
}

void Button::Click() {
  if (!interactable || !running()) return;
  // A listener may change the list (or destroy this button); the calls are those stored now.
  const std::vector<StoredListener> calls = listeners;
  for (const StoredListener& call : calls) {
    auto target = call.target.lock();
    if (!target || target->destroyed()) continue;
    FindListenerMethod(*target, call.method).call(*target);
  }
  clicked.Raise();
}

std::string Button::Label() const {
  const auto text = scene_object().FindComponentBelow<Text>();
  return text ? text->text() : "";
}

void Button::Describe(TypeBuilder<Button>& type) {
  type.Field("interactable", &Button::interactable).Field("onClick", &Button::listeners);
}

}  // namespace platform::ui

TOVRA_REGISTER_TYPE(platform::ui::Text, "UI.Text");
TOVRA_REGISTER_TYPE(platform::ui::Slider, "UI.Slider");
TOVRA_REGISTER_TYPE(platform::ui::RawImage, "UI.RawImage");
TOVRA_REGISTER_TYPE(platform::ui::Button, "UI.Button");
