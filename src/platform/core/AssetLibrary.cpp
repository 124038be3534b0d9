#include "platform/core/AssetLibrary.h"

#include "platform/io/ResourcePath.h"

namespace zindelo {

std::map<std::type_index, AssetLibrary::AnyLoader>& AssetLibrary::loaders() {
  static std::map<std::type_index, AnyLoader> registered;
  return registered;
}

std::optional<std::filesystem::path> AssetLibrary::resolve(const std::string& name,
                                                           const std::string& extension) const {
  if (name.starts_with(kResourcesPrefix)) {
    return ResourcePath::resolve(std::string_view(name).substr(kResourcesPrefix.size()), resourceRoots_, {extension});
  }
  return ResourcePath::resolve(name, {root_}, {extension});
}

std::shared_ptr<Asset> AssetLibrary::loadAny(std::type_index type, const std::string& name,
                                             std::string* error) {
  auto cached = cache_.find({type, name});
  if (cached != cache_.end()) return cached->second;
  auto loader = loaders().find(type);
  std::string reason;
  std::shared_ptr<Asset> asset;
  if (loader == loaders().end()) {
    reason = "no loader for assets of this kind: '" + name + "'";
  } else if (!loading_.insert({type, name}).second) {
    reason = "asset '" + name + "' refers to itself";
  } else {
    asset = loader->second(*this, name, &reason);
    loading_.erase({type, name});
  }
  if (!asset) {
    if (error) *error = reason.empty() ? "asset '" + name + "' could not be loaded" : reason;
    return nullptr;
  }
  if (asset->name().empty()) asset->setName(name);
  cache_[{type, name}] = asset;
  return asset;
}

std::size_t AssetLibrary::unloadUnused() {
  std::size_t before = cache_.size();
  std::erase_if(cache_, [](auto& entry) { return entry.second.use_count() == 1; });
  return before - cache_.size();
}

}  // namespace zindelo
