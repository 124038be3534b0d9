/*
 * Prints the six fields into a stack buffer with snprintf, which cuts at the buffer's size.
 */
#include "platform/core/LocalDateTime.h"

#include <cstdio>

namespace zindelo {

std::string LocalDateTime::timeStamp() const {
  char text[64];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", year, month, day, hour, minute,
                second);
  return text;
}

}  // namespace zindelo
