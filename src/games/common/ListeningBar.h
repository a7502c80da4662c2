#pragma once
// The bar that runs down while a song may be heard: its fill goes from where it stands to
// empty at an even pace, so the part left is the time left.
#include "platform/scene/Tween.h"

namespace eng {
class Image;
}

// Stops the bar's earlier tweens first; the tween ends with the bar's object.
eng::Tween RunListeningBarDown(eng::Image& bar, float seconds);
