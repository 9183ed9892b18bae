// The game's log: information and error lines to stderr, to an appended file
// (tightline.log) and to a capture buffer the automation driver reads.
// Safe to call from any thread; background loads log too.
#pragma once

#include <cstddef>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

class Log {
public:
    enum class Level { Info, Error };

    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    /// The process's log, the one named single instance.
    static Log& main();

    void info(std::string_view message) { write(Level::Info, message); }
    void error(std::string_view message) { write(Level::Error, message); }
    /// Writes "[info] message" or "[error] message" to every sink.
    void write(Level level, std::string_view message);

    void setStderr(bool enabled);
    /// Appends to the file from now on (replacing any earlier one). False, with
    /// an error line on the other sinks, when it cannot be opened.
    bool openFile(const std::filesystem::path& path);
    void closeFile();

    /// Lines written since the last clear, oldest first, at most captureLimit().
    std::vector<std::string> captured() const;
    void clearCaptured();
    /// True when some captured line contains the text.
    bool capturedContains(std::string_view text) const;
    /// Oldest lines are dropped past the limit so a long run cannot grow without bound.
    void setCaptureLimit(std::size_t lines);
    std::size_t captureLimit() const;

private:
    void emitLocked(const std::string& line);

    mutable std::mutex mutex_;
    bool toStderr_ = true;
    std::FILE* file_ = nullptr;
    std::deque<std::string> captured_;
    std::size_t captureLimit_ = 10000;
};

}  // namespace tl
