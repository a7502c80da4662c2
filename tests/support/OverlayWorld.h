#pragma once
// The overlay with its game-over panel on a test engine, as start-up makes it: kept across
// scenes, initialised, on a temporary data folder with its own preferences store. Games that
// end on the panel test their score lines against it.
#include <string>

#include "support/TempFolder.h"

namespace eng {
class Engine;
}
class GlobalUIManager;

namespace test {

class OverlayWorld {
public:
    explicit OverlayWorld(eng::Engine& e);
    ~OverlayWorld();
    OverlayWorld(const OverlayWorld&) = delete;
    OverlayWorld& operator=(const OverlayWorld&) = delete;

    GlobalUIManager& ui() const { return *ui_; }
    const std::string& folder() const { return tmp_.path(); }

private:
    TempFolder tmp_;
    GlobalUIManager* ui_ = nullptr;
};

}  // namespace test
