#pragma once
// One printed picture the tracker looks for: its name, how wide it is printed
// (which gives its poses their scale) and the picture it is matched by.

#include <string>

#include "platform/ar/GreyImage.h"

namespace zindelo {

struct ImageTarget {
  std::string name;
  double widthMetres = 0;
  GreyImage image;
};

}  // namespace zindelo
