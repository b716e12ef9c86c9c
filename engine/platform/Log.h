#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// Where log lines go. The default writes to standard error; tests install a capturing sink.
class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view line) = 0;
};

/// Plain diagnostic lines. Safe to call from any thread.
class Log {
  public:
    static void info(std::string_view line) { write(LogLevel::Info, line); }
    static void warning(std::string_view line) { write(LogLevel::Warning, line); }
    static void error(std::string_view line) { write(LogLevel::Error, line); }
    static void write(LogLevel level, std::string_view line);
    /// Replaces the sink; returns the previous one. nullptr restores the default.
    static std::shared_ptr<LogSink> setSink(std::shared_ptr<LogSink> sink);
    /// Lines below this level are dropped (headless runs keep the console quiet).
    static void setMinimumLevel(LogLevel level);
};

}  // namespace engine
