#include "platform/text/TextAnchor.h"

namespace zindelo {

const std::vector<std::pair<const char*, TextAnchor>>& enumEntries(TextAnchor) {
  static const std::vector<std::pair<const char*, TextAnchor>> entries = {
      {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
      {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
      {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
      {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
      {"LowerRight", TextAnchor::LowerRight}};
  return entries;
}

const std::vector<std::pair<const char*, TextAlignment>>& enumEntries(TextAlignment) {
  static const std::vector<std::pair<const char*, TextAlignment>> entries = {
      {"Left", TextAlignment::Left},
      {"Center", TextAlignment::Center},
      {"Right", TextAlignment::Right}};
  return entries;
}

}  // namespace zindelo
