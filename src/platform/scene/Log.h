#pragma once
// Tagged log lines to stderr (and to a file once a sink is set). Never log secrets.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug, Info, Warn, Error };

namespace log {
void Write(LogLevel level, std::string_view tag, std::string_view text);
inline void Debug(std::string_view tag, std::string_view text) { Write(LogLevel::Debug, tag, text); }
inline void Info(std::string_view tag, std::string_view text) { Write(LogLevel::Info, tag, text); }
inline void Warn(std::string_view tag, std::string_view text) { Write(LogLevel::Warn, tag, text); }
inline void Error(std::string_view tag, std::string_view text) { Write(LogLevel::Error, tag, text); }

// Lowest level written to stderr (default Info; Debug when ENG_LOG_DEBUG is set).
void SetStderrLevel(LogLevel level);
// Mutes stderr (tests that provoke errors on purpose); the file sink still receives lines.
void SetStderrEnabled(bool on);
// Opens (appends to) a log file; an empty path closes it.
bool SetFile(const std::string& path);
// Extra observer for every line (tests read the log through it). Returns an id for removal.
int AddObserver(std::function<void(LogLevel, std::string_view tag, std::string_view text)> fn);
void RemoveObserver(int id);
}  // namespace log

}  // namespace eng
