#pragma once
// Assets by path, loaded once and shared. Each asset type registers one
// loader; a path names a file under the assets root without its extension
// ("templates/StickerItem"). Paths under "Resources/" ("Resources/Sticker/
// sticker_16") are searched in the resource roots instead: every --resources
// folder, last given first, then assets/Resources. The pieces of an effect
// ("materials/...", "shaders/...") are searched in the --resources folders
// before the assets root, so a booth's folder can restyle a built-in filter
// without a copy of the assets. Assets nobody else holds
// can be unloaded. A failed load is remembered, so a broken file named by
// many objects is read (and reported, in one warning line) once.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Result.h"

namespace zindelo {

class AssetLibrary {
 public:
  template <class T>
  using Loader = std::function<Result<std::shared_ptr<T>>(AssetLibrary&, const std::string& name)>;

  explicit AssetLibrary(std::filesystem::path root,
                        std::vector<std::filesystem::path> resourceRoots = {},
                        std::vector<std::filesystem::path> effectRoots = {})
      : root_(std::move(root)), resourceRoots_(std::move(resourceRoots)) {
    effectRoots_ = std::move(effectRoots);
    effectRoots_.push_back(root_);
  }

  static constexpr std::string_view kResourcesPrefix = "Resources/";

  const std::filesystem::path& root() const { return root_; }
  // The existing file for an asset name; none when missing or when the name would leave the root.
  std::optional<std::filesystem::path> resolve(const std::string& name,
                                               const std::string& extension) const;
  // The same for a kind of file with several extensions, tried in order.
  std::optional<std::filesystem::path> resolve(const std::string& name,
                                               const std::vector<std::string>& extensions) const;

  template <class T>
  static void registerLoader(Loader<T> loader) {
    loaders()[typeid(T)] = [loader](AssetLibrary& library,
                                    const std::string& name) -> Result<std::shared_ptr<Asset>> {
      auto loaded = loader(library, name);
      if (!loaded) return Failure{loaded.error()};
      return std::shared_ptr<Asset>(std::move(loaded).value());
    };
  }

  // The asset, or why it cannot be had.
  template <class T>
  Result<std::shared_ptr<T>> tryLoad(const std::string& name) {
    auto loaded = loadAny(typeid(T), name);
    if (!loaded) return Failure{loaded.error()};
    return std::static_pointer_cast<T>(std::move(loaded).value());
  }
  // Whether the asset is being loaded now, so a file naming it refers to itself.
  template <class T>
  bool isLoading(const std::string& name) const {
    return loading_.contains({typeid(T), name});
  }
  // The asset, or null where the caller has its own fallback.
  template <class T>
  std::shared_ptr<T> load(const std::string& name) {
    return tryLoad<T>(name).valueOr(nullptr);
  }

  // Makes an asset made at run time findable by name.
  template <class T>
  void add(const std::string& name, std::shared_ptr<T> asset) {
    cache_[{typeid(T), name}] = std::move(asset);
  }

  // Drops the assets only the library holds, except those marked neverUnload, and hands the freed
  // memory back to the system.
  std::size_t unloadUnused();
  std::size_t size() const { return cache_.size(); }

 private:
  using AnyLoader = Loader<Asset>;
  static std::map<std::type_index, AnyLoader>& loaders();
  Result<std::shared_ptr<Asset>> loadAny(std::type_index type, const std::string& name);

  std::filesystem::path root_;
  std::vector<std::filesystem::path> resourceRoots_;
  std::vector<std::filesystem::path> effectRoots_;  // the --resources folders, then root_
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache_;
  std::map<std::pair<std::type_index, std::string>, std::string> failed_;
  std::set<std::pair<std::type_index, std::string>>
      loading_;  // catches files that include themselves
};

}  // namespace zindelo
