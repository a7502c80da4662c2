/*
 * Alternates a look at `done`, a short wait and a frame until the wall-clock limit; the headless
 * overload only supplies the frame.
 */
#include "support/Settle.h"

#include <chrono>
#include <thread>

#include "platform/headless/HeadlessApp.h"
#include "platform/net/Web.h"

namespace test {

bool Settle(eng::Engine& e, const std::function<void()>& frame, const std::function<bool()>& done,
            double realSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    eng::Web& web = e.service<eng::Web>();
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        if (web.runningCount() > 0) {
            web.WaitForActivity(5);
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        frame();
    }
    // One last look, for a condition that the final frame fulfilled just as time ran out.
    return done();
}

bool Settle(eng::HeadlessApp& app, const std::function<bool()>& done, double realSeconds) {
    return Settle(
        app.engine(), [&app] { app.Frames(1); }, done, realSeconds);
}

}  // namespace test
