#pragma once
// Headless frames outrun the network and the bundle workers: run frames until a condition
// holds, waiting for real download and worker activity in between, for at most `realSeconds`
// of wall-clock time. The bound only stops a hung test: on a loaded machine, or under the
// sanitizers, a download, its sync to disk and a bundle worker can take tens of seconds.
#include <functional>

#include "platform/scene/Engine.h"

namespace eng {
class HeadlessApp;
}

namespace test {

constexpr double kSettleSeconds = 120;

// `frame` runs one frame of `e`. True when `done` held in time.
bool Settle(eng::Engine& e, const std::function<void()>& frame, const std::function<bool()>& done,
            double realSeconds = kSettleSeconds);
// The same, one headless frame at a time.
bool Settle(eng::HeadlessApp& app, const std::function<bool()>& done,
            double realSeconds = kSettleSeconds);

}  // namespace test
