#pragma once
// A scene notification: callbacks set up by the scene builder (or added by an owner in code),
// invoked in order. An empty one does nothing.
#include <functional>
#include <vector>

#include "platform/scene/Object.h"

namespace eng {

class Notification {
public:
    void Add(std::function<void()> fn) { calls_.push_back(std::move(fn)); }
    // A call by name on `target`, with an optional fixed argument; skipped once the target is gone.
    void AddCall(Object& target, std::string op, OpArg arg = {}) {
        ObjRef ref = target.ref();
        calls_.push_back([ref, op = std::move(op), arg = std::move(arg)] {
            if (Object* o = ref.get()) o->Call(op, arg);
        });
    }
    void Clear() { calls_.clear(); }
    bool empty() const { return calls_.empty(); }
    size_t size() const { return calls_.size(); }
    void Invoke() const {
        // A callback may add more; run those registered when the call began.
        const size_t n = calls_.size();
        for (size_t i = 0; i < n && i < calls_.size(); ++i) {
            auto fn = calls_[i];
            fn();
        }
    }

private:
    std::vector<std::function<void()>> calls_;
};

}  // namespace eng
