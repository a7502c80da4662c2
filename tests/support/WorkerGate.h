#pragma once
// Holds an engine's worker jobs while it lives (or until Open), so a test can look at a scene
// while its job waits, or leave the scene before the job runs. Jobs already running finish.
#include "platform/scene/Engine.h"
#include "platform/scene/Workers.h"

namespace test {

class WorkerGate {
public:
    explicit WorkerGate(eng::Engine& engine) : workers_(engine.service<eng::Workers>()) {
        workers_.Hold();
    }
    ~WorkerGate() { Open(); }
    WorkerGate(const WorkerGate&) = delete;
    WorkerGate& operator=(const WorkerGate&) = delete;

    void Open() {
        if (held_) workers_.Release();
        held_ = false;
    }
    // Jobs started and not handed over yet (the held ones included).
    size_t waiting() const { return workers_.outstanding(); }

private:
    eng::Workers& workers_;
    bool held_ = true;
};

}  // namespace test
