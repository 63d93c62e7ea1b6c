/*
 * Stamps each message with the event time and hands the line to the registered sinks in the order
 * they were added. Info, Warning and Error all go through Write, which walks a copy of the one
 * process-wide sink list that AddSink, RemoveSink and ClearSinks change.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Time.h"

namespace engine {
namespace {

// Built on first use, so a message logged during another file's static initialization still finds
// a constructed list.
std::vector<std::shared_ptr<LogSink>>& Sinks() {
    static std::vector<std::shared_ptr<LogSink>> sinks;
    return sinks;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warn";
        case LogLevel::Error: return "error";
    }
    return "info";
}

std::string FormatLogLine(const LogLine& line) {
    return fmt::format("[{:9.3f}] {:<5} {}", line.time, LogLevelName(line.level), line.text);
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogLine line{Time::EventTime(), level, std::string(text)};
    // A sink may add or remove sinks while writing; iterate over a copy.
    auto sinks = Sinks();
    // The copy shares ownership, so a sink that removes itself while writing stays alive until the
    // loop ends; one added meanwhile first sees the next line.
    for (auto& sink : sinks) sink->Write(line);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) { Sinks().push_back(std::move(sink)); }

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    auto& sinks = Sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::ClearSinks() { Sinks().clear(); }

void ConsoleLogSink::Write(const LogLine& line) {
    std::fputs(FormatLogLine(line).c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Mode "w" empties an existing file. A failed open leaves file_ null, and Write then drops its
// lines.
FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {}

FileLogSink::~FileLogSink() {
    if (file_) std::fclose(file_);
}

void FileLogSink::Write(const LogLine& line) {
    if (!file_) return;
    std::fputs(FormatLogLine(line).c_str(), file_);
    std::fputc('\n', file_);
}

bool CaptureLogSink::Contains(std::string_view text) const { return Count(text) > 0; }

size_t CaptureLogSink::Count(std::string_view text) const {
    // Counts matching lines, not occurrences: a line holding the text twice adds one.
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
        return l.text.find(text) != std::string::npos;
    }));
}

}  // namespace engine
