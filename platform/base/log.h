// The game's log: information and error lines to stderr, to an appended file
// (tightline.log) and to a capture buffer the automation driver reads.
// Safe to call from any thread; background loads log too.
//
// The file gets information lines in batches: the angler logs a few lines every
// fixed step while reeling, and a write per line was a tenth of a headless run.
// An error line, a quarter of a second, a full buffer, closing the file and a
// crash (see installCrashFlush) each write what is waiting.
//
// The file does not grow without bound over a long session: once it holds the
// rotation size it becomes "<name>.1", replacing the older one, and a new file
// starts. One old file is kept, so the log takes at most about twice that size.
#pragma once

#include <cstddef>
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
    /// Appends to the file from now on (replacing any earlier one), rotating it first
    /// when it already holds the rotation size. False, with an error line on the
    /// other sinks, when it cannot be opened.
    bool openFile(const std::filesystem::path& path);
    /// Bytes at which the file rotates, from the next write on.
    void setRotateSize(std::size_t bytes);
    void closeFile();
    /// Writes the lines waiting for the file now.
    void flush();
    /// Writes them when the oldest has waited long enough; the frame loop calls it
    /// so a quiet game does not sit on its last lines.
    void flushIfDue();
    /// On a fatal signal (segmentation fault, abort, ...) the main log writes its
    /// waiting lines before the signal goes on to whoever handled it before.
    static void installCrashFlush();

    /// Lines written since the last clear, oldest first, at most captureLimit().
    std::vector<std::string> captured() const;
    void clearCaptured();
    /// True when some captured line contains the text.
    bool capturedContains(std::string_view text) const;
    /// Oldest lines are dropped past the limit so a long run cannot grow without bound.
    void setCaptureLimit(std::size_t lines);
    std::size_t captureLimit() const;

    static constexpr std::size_t kBufferSize = 32 * 1024;
    static constexpr double kFlushSeconds = 0.25;
    static constexpr std::size_t kRotateSize = 8 * 1024 * 1024;

private:
    void emitLocked(Level level, const std::string& line);
    void flushLocked();
    void closeLocked();
    void writeFileLocked(const char* data, std::size_t size);
    void rotateIfFullLocked();
    int openAppend();
    static void flushForCrash(int signal);

    mutable std::mutex mutex_;
    bool toStderr_ = true;
    int fd_ = -1;
    std::filesystem::path path_;
    std::size_t fileSize_ = 0;  // bytes in the file as this log has written it
    std::size_t rotateSize_ = kRotateSize;
    // A fixed array rather than a string: the crash flush reads it from a signal
    // handler, where nothing may be reallocated under it.
    char pending_[kBufferSize];
    std::size_t pendingSize_ = 0;
    double pendingSince_ = 0;  // steady-clock seconds of the oldest waiting line
    std::deque<std::string> captured_;
    std::size_t captureLimit_ = 10000;
};

}  // namespace tl
