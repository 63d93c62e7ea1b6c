// The debug log: every message, warning and error the game writes, stamped with game time and fanned out
// to the sinks a run asks for (console, file, capture for tests and run dumps).
#pragma once

#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    double time = 0;  ///< game seconds when written
    LogLevel level = LogLevel::Info;
    std::string text;
};

std::string_view LogLevelName(LogLevel level);  // "info", "warn", "error"
std::string FormatLogLine(const LogLine& line);  // "[   12.345] info  text"

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    template <class... A>
    static void Infof(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Warningf(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Errorf(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

    static void Write(LogLevel level, std::string_view text);
    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void ClearSinks();
};

// Prints each line to stdout in the run format, so the log reads in one stream.
class ConsoleLogSink : public LogSink {
public:
    void Write(const LogLine& line) override;
};

// Appends each line to a file in the run format.
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    bool IsOpen() const { return file_ != nullptr; }
    void Write(const LogLine& line) override;

private:
    std::FILE* file_ = nullptr;
};

// Keeps every line in memory, for tests and the run dump.
class CaptureLogSink : public LogSink {
public:
    void Write(const LogLine& line) override { lines.push_back(line); }
    bool Contains(std::string_view text) const;
    size_t Count(std::string_view text) const;
    std::vector<LogLine> lines;
};

}  // namespace engine
