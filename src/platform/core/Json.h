#pragma once
// Scene, template and script files keep their keys in file order.

#include <nlohmann/json.hpp>

namespace zindelo {
using Json = nlohmann::ordered_json;
}
