#pragma once
// The group home's game list as a player uses it: drags that bring a game's entry near the
// list's middle (or as near as the list scrolls, for the top row), so a tap reaches it.
#include <string>

#include "platform/headless/HeadlessApp.h"

namespace test {

// True when the entry ("GameItem_Action_6") is in reach.
bool ScrollToGameEntry(eng::HeadlessApp& app, const std::string& entry);

}  // namespace test
