#pragma once
// The slicing record of one texture: its size and four border strips in
// pixels, and the richest mesh mode it supports. Catalogue entries are shared
// by reference (a sprite switched to an entry refers to the catalogue's own
// record); a saved sprite keeps a copy of its eight fields.

#include <cstdint>
#include <memory>
#include <string>

#include "common/TamsoEnums.h"
#include "platform/core/ValueTraits.h"

namespace zindelo {

struct MeshSpriteData {
  std::string name = "texture Name";
  TAMSO::MeshSpriteMode Mode = TAMSO::MeshSpriteMode::DEFAULT;
  std::int32_t texWidth = 0;
  std::int32_t texHeight = 0;
  std::int32_t LeftBorder = 0;    // starts at u = 0
  std::int32_t RightBorder = 0;   // ends at u = 1
  std::int32_t TopBorder = 0;     // starts at v = 0: the mesh's lowest strip
  std::int32_t BottomBorder = 0;  // ends at v = 1: the mesh's highest strip

  friend bool operator==(const MeshSpriteData&, const MeshSpriteData&) = default;
};

// By value, as an object of the eight fields (any may be left out for its
// default); null for none. A copy made when a template is instantiated is
// the copy's own record, as a saved sprite's is.
template <>
struct ValueTraits<std::shared_ptr<MeshSpriteData>> {
  static constexpr const char* kind = "mesh sprite data";
  static Json write(const std::shared_ptr<MeshSpriteData>& v);
  static void read(const Json& j, std::shared_ptr<MeshSpriteData>& out, const ReadContext& c);
  static void copy(const std::shared_ptr<MeshSpriteData>& from, std::shared_ptr<MeshSpriteData>& to,
                   const CopyContext&);
};

}  // namespace zindelo
