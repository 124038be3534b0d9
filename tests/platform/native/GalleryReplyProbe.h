#pragma once
// A component that takes the gallery's three replies, as the app's gallery
// bridge does, and keeps them in order.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Registration.h"

namespace zindelo::testutil {

class GalleryReplyProbe : public Component {
  ZINDELO_COMPONENT(GalleryReplyProbe);

 public:
  struct Received {
    std::string method;
    std::string argument;
    bool onMainThread;
    friend bool operator==(const Received&, const Received&) = default;
  };
  std::vector<Received> received;

  void OnPickComplete(const std::string& path);
  void OnSaveComplete(const std::string& path);
  void OnFailure(const std::string& message);
};

}  // namespace zindelo::testutil
