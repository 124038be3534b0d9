/*
 * Turns an asset's type and name into one shared object, or a reason why not. A load goes through
 * the cache, the remembered failures and the type's loader, in that order, and its outcome is
 * stored for the next caller. Loaders receive the library, so they can load further assets while
 * their own load is still running.
 */
#include "platform/core/AssetLibrary.h"

#include <malloc.h>

#include "platform/core/JsonDescription.h"
#include "platform/core/Log.h"
#include "platform/core/ResourcePath.h"

namespace zindelo {

std::map<std::type_index, AssetLibrary::AnyLoader>& AssetLibrary::loaders() {
  static std::map<std::type_index, AnyLoader> registered;
  return registered;
}

std::optional<std::filesystem::path> AssetLibrary::resolve(const std::string& name,
                                                           const std::string& extension) const {
  return resolve(name, std::vector<std::string>{extension});
}

std::optional<std::filesystem::path> AssetLibrary::resolve(
    const std::string& name, const std::vector<std::string>& extensions) const {
  // The prefix is cut off here, so "Resources/Sticker/sticker_16" is looked up as
  // "Sticker/sticker_16"; effect names below keep theirs.
  if (name.starts_with(kResourcesPrefix)) {
    return ResourcePath::resolve(std::string_view(name).substr(kResourcesPrefix.size()),
                                 resourceRoots_, extensions);
  }
  const bool effectPiece = name.starts_with("materials/") || name.starts_with("shaders/");
  return ResourcePath::resolve(name, effectPiece ? effectRoots_ : std::vector{root_}, extensions);
}

Result<std::shared_ptr<Asset>> AssetLibrary::loadAny(std::type_index type,
                                                     const std::string& name) {
  // The type is part of the key, which keeps the static cast in tryLoad valid when two types share
  // a name.
  const auto key = std::make_pair(type, name);
  if (auto cached = cache_.find(key); cached != cache_.end()) return cached->second;
  if (auto failed = failed_.find(key); failed != failed_.end()) return Failure{failed->second};
  auto loader = loaders().find(type);
  if (loader == loaders().end())
    return Failure{"no loader for assets of this kind: " + quotedName(name)};
  // Also catches longer loops: if A loads B and B asks for A, A's key is still in the set.
  if (!loading_.insert(key).second)
    return Failure{"asset " + quotedName(name) + " refers to itself"};
  auto loaded = loader->second(*this, name);
  loading_.erase(key);
  if (!loaded || !*loaded) {
    std::string reason =
        loaded ? "asset " + quotedName(name) + " could not be loaded" : loaded.error();
    failed_[key] = reason;
    Log::warning("Asset " + describeJson(name) + " left out: " + reason);
    return Failure{reason};
  }
  std::shared_ptr<Asset> asset = std::move(loaded).value();
  if (asset->name().empty()) asset->setName(name);
  cache_[key] = asset;
  return asset;
}

std::size_t AssetLibrary::unloadUnused() {
  std::size_t before = cache_.size();
  std::erase_if(cache_, [](auto& entry) {
    // A count of 1 is the cache's own reference. An asset held by another cached one may therefore
    // need a second call, after its holder has gone.
    return entry.second.use_count() == 1 && !entry.second->neverUnload();
  });
  failed_.clear();  // a file mended since may load now
  // Pictures are large and come and go with every photo: without this the allocator keeps their
  // freed pages between live blocks, and a booth's resident memory creeps up visit after visit.
  malloc_trim(0);
  return before - cache_.size();
}

}  // namespace zindelo
