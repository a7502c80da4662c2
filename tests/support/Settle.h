#pragma once
// Headless frames outrun the network and the bundle workers: run frames until a condition
// holds, waiting for real download and worker activity in between, for at most `realSeconds`
// of wall-clock time.
#include <functional>

#include "platform/scene/Engine.h"

namespace eng {
class HeadlessApp;
}

namespace test {

// `frame` runs one frame of `e`. True when `done` held in time.
bool Settle(eng::Engine& e, const std::function<void()>& frame, const std::function<bool()>& done,
            double realSeconds = 20);
// The same, one headless frame at a time.
bool Settle(eng::HeadlessApp& app, const std::function<bool()>& done, double realSeconds = 20);

}  // namespace test
