#pragma once
// What a player could not read: shown labels whose letters would be under 12 pixels on a
// 540 x 960 screen, that is under 24 canvas units (the canvas is 1920 units tall), after
// shrinking to fit and the scales of their parents.
#include <string>
#include <vector>

#include "platform/scene/Engine.h"

namespace test {

// "ObjectName 'text' 18.0" for each, or nothing. Call after a frame was drawn, so shrinking
// labels have their real size.
std::vector<std::string> TextsUnder12Px(const eng::Engine& engine);

}  // namespace test
