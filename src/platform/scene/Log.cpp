/*
 * Formats each log line and hands it to stderr, an optional file and a list of observers, all held
 * in one process-wide state behind one mutex. The level threshold filters stderr alone; the file
 * and the observers get every line.
 */
#include "platform/scene/Log.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <vector>

namespace eng::log {
namespace {
struct State {
    std::mutex mu;
    LogLevel stderrLevel = std::getenv("ENG_LOG_DEBUG") ? LogLevel::Debug : LogLevel::Info;
    bool stderrOn = true;
    FILE* file = nullptr;
    int nextId = 1;
    std::vector<std::pair<int, std::function<void(LogLevel, std::string_view, std::string_view)>>>
        observers;
};
// Built on first use, so logging works even from another static object's constructor.
// ENG_LOG_DEBUG is read once, at that moment.
State& S() {
    static State s;
    return s;
}
const char* Name(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warn:
            return "warn";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Write(LogLevel level, std::string_view tag, std::string_view text) {
    State& s = S();
    std::lock_guard lock(s.mu);
    if (s.stderrOn && level >= s.stderrLevel) {
        // The printed length is passed explicitly because a string_view need not end in a null
        // character.
        std::fprintf(stderr, "[%s] %.*s: %.*s\n", Name(level), int(tag.size()), tag.data(),
                     int(text.size()), text.data());
    }
    if (s.file) {
        std::time_t t = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&t, &utc);  // gmtime's shared buffer is not safe beside other threads
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
        std::fprintf(s.file, "%s [%s] %.*s: %.*s\n", stamp, Name(level), int(tag.size()),
                     tag.data(), int(text.size()), text.data());
        // Flushed after each line so that the last lines survive a crash of the process.
        std::fflush(s.file);
    }
    // Observers run with the mutex held, and it is not recursive: a callback must not log, or add
    // or remove observers.
    for (auto& [id, fn] : s.observers) fn(level, tag, text);
}

// Under the lock: worker threads read both while they write their lines.
void SetStderrLevel(LogLevel level) {
    State& s = S();
    std::lock_guard lock(s.mu);
    s.stderrLevel = level;
}
void SetStderrEnabled(bool on) {
    State& s = S();
    std::lock_guard lock(s.mu);
    s.stderrOn = on;
}

bool SetFile(const std::string& path) {
    State& s = S();
    std::lock_guard lock(s.mu);
    if (s.file) std::fclose(s.file);
    // Cleared before the open, so an empty path or a failed open leaves the file sink off; the
    // previous file is closed either way.
    s.file = nullptr;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

int AddObserver(std::function<void(LogLevel, std::string_view, std::string_view)> fn) {
    State& s = S();
    std::lock_guard lock(s.mu);
    int id = s.nextId++;
    s.observers.emplace_back(id, std::move(fn));
    return id;
}

void RemoveObserver(int id) {
    State& s = S();
    std::lock_guard lock(s.mu);
    std::erase_if(s.observers, [id](auto& p) { return p.first == id; });
}
}  // namespace eng::log
