/*
 * Tables that pair each enumerator with its name as text, one overload per enum; the parameter has
 * no name because only its type matters, to pick the table. Each table is built on the first call
 * and lives until the program ends, so the returned reference stays good.
 */
#include "common/TamsoEnums.h"

namespace TAMSO {

// Nothing ties these rows to the enum's declaration: a new enumerator needs its own row here.
const std::vector<std::pair<const char*, PAGEMODE>>& enumEntries(PAGEMODE) {
  static const std::vector<std::pair<const char*, PAGEMODE>> entries = {
      {"FLITER_MENU", PAGEMODE::FLITER_MENU},
      {"FLITER_PREVIEW", PAGEMODE::FLITER_PREVIEW},
      {"DECORATE_MENU", PAGEMODE::DECORATE_MENU},
      {"DECORATE_FRAME", PAGEMODE::DECORATE_FRAME},
      {"DECORATE_STICKER", PAGEMODE::DECORATE_STICKER},
      {"FLITER_RECO", PAGEMODE::FLITER_RECO},
      {"DECORATE_TEXT", PAGEMODE::DECORATE_TEXT},
      {"NONE", PAGEMODE::NONE}};
  return entries;
}

// The name NONE stands in all four tables, here as 3 but for PAGEMODE as 7, so a name has a value
// only together with its enum.
const std::vector<std::pair<const char*, CameraMode>>& enumEntries(CameraMode) {
  static const std::vector<std::pair<const char*, CameraMode>> entries = {
      {"DEFAULT", CameraMode::DEFAULT},
      {"FRONT", CameraMode::FRONT},
      {"BACK", CameraMode::BACK},
      {"NONE", CameraMode::NONE}};
  return entries;
}

const std::vector<std::pair<const char*, PoivtMode>>& enumEntries(PoivtMode) {
  static const std::vector<std::pair<const char*, PoivtMode>> entries = {
      {"TLMode", PoivtMode::TLMode},
      {"TRMode", PoivtMode::TRMode},
      {"BLMode", PoivtMode::BLMode},
      {"BRMode", PoivtMode::BRMode},
      {"NONE", PoivtMode::NONE}};
  return entries;
}

const std::vector<std::pair<const char*, MeshSpriteMode>>& enumEntries(MeshSpriteMode) {
  static const std::vector<std::pair<const char*, MeshSpriteMode>> entries = {
      {"DEFAULT", MeshSpriteMode::DEFAULT},
      {"NINE_SLICED", MeshSpriteMode::NINE_SLICED},
      {"TILED_SLICED", MeshSpriteMode::TILED_SLICED},
      {"NONE", MeshSpriteMode::NONE}};
  return entries;
}

}  // namespace TAMSO
