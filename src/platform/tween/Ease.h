#pragma once
// Easing curves: fraction of time in [0, 1] to fraction of the way.

namespace zindelo {

enum class Ease { OutQuad, InOutQuad, OutBounce, Linear };

float applyEase(Ease ease, float t);

}  // namespace zindelo
