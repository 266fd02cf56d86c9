#include "platform/scene/asset.h"

#include <algorithm>

#include "platform/scene/json_file.h"
#include "platform/scene/type_registry.h"

namespace platform {

void Asset::Describe(TypeBuilder<Asset>& type) { type.Abstract(); }

void TextAsset::Describe(TypeBuilder<TextAsset>&) {}

std::shared_ptr<Asset> ReadAsset(const Json& document, const std::string& origin) {
  LoadContext context(origin);
  // Asset files have no ids to refer to.
  context.set_references_allowed(false);
  if (!document.is_object()) context.Fail("", "expected an asset object");
  for (const auto& [key, value] : document.items())
    if (key != "type" && key != "name" && key != "fields") context.Fail(key, "unknown key");

  auto type_it = document.find("type");
  if (type_it == document.end()) context.Fail("type", "missing asset type");
  if (!type_it->is_string()) context.Fail("type", "expected a type name");
  const std::string type_name = type_it->get<std::string>();
  const TypeInfo* type = TypeRegistry::Global().Find(type_name);
  if (!type) context.Fail("type", "unknown asset type '" + type_name + "'");
  if (!type->is_asset) context.Fail("type", "'" + type_name + "' is not an asset type");
  if (!type->create) context.Fail("type", "'" + type_name + "' cannot be created from a file");
  auto asset = std::dynamic_pointer_cast<Asset>(type->create());
  if (!asset) context.Fail("type", "'" + type_name + "' did not create an asset");

  std::string name = std::filesystem::path(origin).stem().string();
  if (auto it = document.find("name"); it != document.end()) FieldCodec<std::string>::Read(name, *it, context, "name");
  asset->set_name(std::move(name));

  if (auto fields = document.find("fields"); fields != document.end()) {
    LoadContext::Scope scope(context, "fields");
    detail::ReadStoredFields(*asset, *type, *fields, context);
  }
  context.Resolve();
  return asset;
}

std::shared_ptr<Asset> LoadAssetFile(const std::filesystem::path& file) {
  return ReadAsset(detail::ReadJsonFile(file), file.string());
}

Json WriteAsset(const Asset& asset) {
  const TypeInfo* type = TypeRegistry::Global().TypeOf(asset);
  if (!type || !type->is_asset)
    throw InvalidOperationError("The asset '" + asset.name() + "' is of a type that is not registered as an asset.");
  Json fields = Json::object();
  for (const FieldInfo* field : type->AllFields()) fields[field->name] = field->write(asset);
  Json document = Json::object();
  document["type"] = type->name;
  document["name"] = asset.name();
  document["fields"] = std::move(fields);
  return document;
}

}  // namespace platform

TOVRA_REGISTER_TYPE(platform::Asset, "Asset");
TOVRA_REGISTER_TYPE(platform::TextAsset, "TextAsset");
