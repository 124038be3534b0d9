#pragma once
// Shared, reference-counted things scene objects point at (textures,
// materials, meshes, fonts, templates). The name is the path it was loaded
// from, or a name given at run time.

#include <nlohmann/json.hpp>
#include <string>

namespace zindelo {

class Asset {
 public:
  explicit Asset(std::string name = {}) : name_(std::move(name)) {}
  virtual ~Asset() = default;
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  // Kept by AssetLibrary::unloadUnused even when nothing else holds it, for
  // assets made at run time that cannot be loaded again.
  bool neverUnload() const { return neverUnload_; }
  void setNeverUnload(bool keep) { neverUnload_ = keep; }
  // What the inspector shows of it (textures add their size).
  virtual nlohmann::ordered_json describe() const { return {{"name", name_}}; }

 private:
  std::string name_;
  bool neverUnload_ = false;
};

}  // namespace zindelo
