#pragma once
// The enums shared across the photo flow, readable by name in scene files.

#include <utility>
#include <vector>

namespace TAMSO {

// FLITER_RECO and NONE are never entered.
enum class PAGEMODE {
  FLITER_MENU = 0,
  FLITER_PREVIEW = 1,
  DECORATE_MENU = 2,
  DECORATE_FRAME = 3,
  DECORATE_STICKER = 4,
  FLITER_RECO = 5,
  DECORATE_TEXT = 6,
  NONE = 7,
};

// DEFAULT and FRONT share one plane orientation (mirrored), BACK and NONE the other.
enum class CameraMode { DEFAULT = 0, FRONT = 1, BACK = 2, NONE = 3 };

// The corner of the filter wall an effect plane sits at; NONE is the centre.
enum class PoivtMode { TLMode = 0, TRMode = 1, BLMode = 2, BRMode = 3, NONE = 4 };

// How a mesh sprite is built; a catalogue entry's mode also caps the modes it accepts.
enum class MeshSpriteMode { DEFAULT = 0, NINE_SLICED = 1, TILED_SLICED = 2, NONE = 3 };

const std::vector<std::pair<const char*, PAGEMODE>>& enumEntries(PAGEMODE);
const std::vector<std::pair<const char*, CameraMode>>& enumEntries(CameraMode);
const std::vector<std::pair<const char*, PoivtMode>>& enumEntries(PoivtMode);
const std::vector<std::pair<const char*, MeshSpriteMode>>& enumEntries(MeshSpriteMode);

}  // namespace TAMSO
