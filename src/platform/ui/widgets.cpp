#include "platform/ui/widgets.h"

#include "platform/core/errors.h"
#include "platform/core/text.h"
#include "platform/scene/type_registry.h"

namespace platform {

namespace ui {

namespace {

// As an engine clamps: below the minimum gives the minimum, then above the maximum the maximum.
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
                        (type ? type->name : detail::ObjectTypeLabel(target)) + "'.");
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

void Slider::SetValue(float value) { value_ = ClampInto(value, min_value_, max_value_); }

float Slider::normalizedValue() const {
  if (max_value_ == min_value_) return 0.f;
  return Clamp01((value_ - min_value_) / (max_value_ - min_value_));
}

void Slider::Describe(TypeBuilder<Slider>& type) {
  // Read one by one from a file, so the range is set bound by bound; the value comes last and
  // is clamped into the range read before it.
  type.Property(
          "minValue", &Slider::minValue,
          [](Slider& slider, float min_value) {
            slider.min_value_ = min_value;
            slider.value_ = ClampInto(slider.value_, slider.min_value_, slider.max_value_);
          })
      .Property(
          "maxValue", &Slider::maxValue,
          [](Slider& slider, float max_value) {
            slider.max_value_ = max_value;
            slider.value_ = ClampInto(slider.value_, slider.min_value_, slider.max_value_);
          })
      .Property("value", &Slider::value, &Slider::SetValue);
}

void RawImage::Describe(TypeBuilder<RawImage>&) {}

void Button::Click() {
  if (!interactable || !IsActiveAndEnabled()) return;
  // A listener may change the list (or destroy this button); the calls are those stored now.
  const std::vector<PersistentCall> calls = onClick;
  for (const PersistentCall& call : calls) {
    auto target = call.target.lock();
    if (!target || target->destroyed()) continue;
    FindListenerMethod(*target, call.method).call(*target);
  }
  clicked.Raise();
}

std::string Button::Label() const {
  auto owner = game_object_ref().lock();
  if (!owner) return "";
  auto text = owner->GetComponentInChildren<Text>();
  return text ? text->text() : "";
}

void Button::Describe(TypeBuilder<Button>& type) {
  type.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
}

}  // namespace ui

void FieldCodec<ui::PersistentCall>::Read(ui::PersistentCall& out, const Json& value, LoadContext& context,
                                          const std::string& field) {
  if (!value.is_object()) context.Fail(field, "expected { \"target\": <component id>, \"method\": <name> }");
  for (const auto& [key, item] : value.items())
    if (key != "target" && key != "method") context.Fail(field + "." + key, "unknown key");
  auto method = value.find("method");
  if (method == value.end()) context.Fail(field + ".method", "missing");
  FieldCodec<std::string>::Read(out.method, *method, context, field + ".method");
  auto target = value.find("target");
  if (target == value.end() || target->is_null()) {
    out.target.reset();
    return;
  }
  FieldCodec<Ref<Component>>::Read(out.target, *target, context, field + ".target");
  // Runs after the target reference above is resolved.
  context.Defer([&out, &context, path = context.Path(field + ".method")] {
    auto resolved = out.target.lock();
    if (!resolved) return;
    try {
      ui::FindListenerMethod(*resolved, out.method);
    } catch (const ArgumentError& e) {
      context.FailAt(path, e.what());
    }
  });
}

Json FieldCodec<ui::PersistentCall>::Write(const ui::PersistentCall& value) {
  // Ids belong to the scene writer; a bare stored listener keeps only its method.
  return Json{{"target", nullptr}, {"method", value.method}};
}

}  // namespace platform

TOVRA_REGISTER_TYPE(platform::ui::Text, "UI.Text");
TOVRA_REGISTER_TYPE(platform::ui::Slider, "UI.Slider");
TOVRA_REGISTER_TYPE(platform::ui::RawImage, "UI.RawImage");
TOVRA_REGISTER_TYPE(platform::ui::Button, "UI.Button");
