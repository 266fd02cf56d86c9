/*
 * Tells the storage layer how to read and write a material. The shader and the queue map straight
 * to members, while the values pass through a list of named entries: GetValues builds it from the
 * id-keyed map, and SetValues turns each name back into an id.
 */
#include "platform/pipeline/material.h"

#include <algorithm>

#include "platform/core/text.h"
#include "platform/pipeline/queue_range.h"
#include "platform/storage/type_registry.h"

TOVRA_REGISTER_TYPE(platform::Material, "Material");

namespace platform {

namespace {

struct StoredValue {
  std::string name;
  // The components that are left out are zero.
  std::vector<float> value;

  static void Describe(TypeBuilder<StoredValue>& type) {
    type.Field("name", &StoredValue::name).Field("value", &StoredValue::value, [](const std::vector<float>& numbers) {
      if (numbers.empty() || numbers.size() > 4) throw ArgumentError("expected 1 to 4 numbers");
    });
  }
};

std::vector<StoredValue> GetValues(const Material& material) {
  std::vector<StoredValue> stored;
  for (const auto& [id, v] : material.values) stored.push_back({PropertyName(id), {v.x, v.y, v.z, v.w}});
  // Ids differ from run to run, and a file should not.
  std::sort(stored.begin(), stored.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return stored;
}

void SetValues(Material& material, std::vector<StoredValue> stored) {
  for (auto& [name, v] : stored) {
    // Four components are read below however few were given, so short values are padded: [0.2]
    // becomes 0.2, 0, 0, 0, and GetValues later writes all four.
    v.resize(4);
    // try_emplace leaves an existing entry alone, so a repeated name raises here instead of
    // replacing the first value.
    if (!material.values.try_emplace(PropertyIdOf(name), v[0], v[1], v[2], v[3]).second)
      throw ArgumentError("the value '" + name + "' is given twice");
  }
}

void CheckQueue(int queue) {
  if (queue < QueueRange::kLowest || queue > QueueRange::kHighest)
    throw ArgumentError(Format("expected a queue from {0} to {1}", QueueRange::kLowest, QueueRange::kHighest));
}

}  // namespace

void Material::Describe(TypeBuilder<Material>& type) {
  type.Field("shader", &Material::shader)
      .Field("queue", &Material::queue, CheckQueue)
      .Property("values", GetValues, SetValues);
}

}  // namespace platform
