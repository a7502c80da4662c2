#pragma once
// Calls by operation name. Only what the game's design asks to be called by name goes
// through here (replay, time-up, connection done, the relay's configured messages);
// everything else is a typed call.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

class Object;

// The one optional argument of a call by name.
using OpArg = std::variant<std::monostate, bool, int, float, std::string, Object*>;

class Ops {
public:
    void on(std::string name, std::function<void()> fn) {
        entries_.push_back({std::move(name), std::move(fn), nullptr});
    }
    void on(std::string name, std::function<void(const OpArg&)> fn) {
        entries_.push_back({std::move(name), nullptr, std::move(fn)});
    }
    bool has(std::string_view name) const { return find(name) != nullptr; }
    // Runs the operation; false when this receiver did not declare it. An argument given to
    // an operation declared without one is dropped.
    bool invoke(std::string_view name, const OpArg& arg = {}) const {
        const Entry* e = find(name);
        if (!e) return false;
        // Run a copy: the operation may declare more on this receiver, which moves the entries.
        if (e->withArg) {
            auto fn = e->withArg;
            fn(arg);
        } else {
            auto fn = e->plain;
            fn();
        }
        return true;
    }

private:
    struct Entry {
        std::string name;
        std::function<void()> plain;
        std::function<void(const OpArg&)> withArg;
    };
    const Entry* find(std::string_view name) const {
        for (const auto& e : entries_)
            if (e.name == name) return &e;
        return nullptr;
    }
    std::vector<Entry> entries_;
};

}  // namespace eng
