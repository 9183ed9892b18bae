/*
 * Sends each log line to stderr, an optional file and a bounded buffer in memory. Every path that
 * touches the sinks takes mutex_ first, and writing goes through emitLocked, which expects the
 * lock to be held already.
 */
#include "platform/core/log.h"

#include <cerrno>
#include <cstring>

namespace tl {

namespace {

std::string formatLine(Log::Level level, std::string_view message) {
    std::string line = level == Log::Level::Error ? "[error] " : "[info] ";
    line.append(message);
    return line;
}

}  // namespace

Log::~Log() {
    closeFile();
}

Log& Log::main() {
    // Built on the first call; the language makes that initialisation safe between threads.
    static Log log;
    return log;
}

void Log::write(Level level, std::string_view message) {
    std::string line = formatLine(level, message);
    std::lock_guard lock(mutex_);
    emitLocked(line);
}

// The caller must hold mutex_. It is not recursive, so openFile reports its failure through here
// and not through write, which would lock again.
void Log::emitLocked(const std::string& line) {
    if (toStderr_) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (file_ != nullptr) {
        std::fprintf(file_, "%s\n", line.c_str());
        // Flushed per line: the last lines before a crash are the ones that matter.
        std::fflush(file_);
    }
    // Added first and trimmed after, so a limit of 0 keeps nothing.
    captured_.push_back(line);
    while (captured_.size() > captureLimit_) captured_.pop_front();
}

void Log::setStderr(bool enabled) {
    std::lock_guard lock(mutex_);
    toStderr_ = enabled;
}

bool Log::openFile(const std::filesystem::path& path) {
    // "e": close-on-exec, so programs we start (the url opener) do not inherit it.
    std::FILE* file = std::fopen(path.c_str(), "ae");
    // Saved at once, because the lock and fclose below may change errno before the message is
    // built.
    int err = errno;
    std::lock_guard lock(mutex_);
    // The earlier file is closed even when the new one failed to open, so the error line reaches
    // only stderr, if enabled, and the buffer.
    if (file_ != nullptr) std::fclose(file_);
    file_ = file;
    if (file == nullptr) {
        emitLocked(formatLine(Level::Error,
                              "log: cannot open " + path.string() + ": " + std::strerror(err)));
        return false;
    }
    return true;
}

void Log::closeFile() {
    std::lock_guard lock(mutex_);
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
}

std::vector<std::string> Log::captured() const {
    std::lock_guard lock(mutex_);
    return {captured_.begin(), captured_.end()};
}

void Log::clearCaptured() {
    std::lock_guard lock(mutex_);
    captured_.clear();
}

bool Log::capturedContains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const std::string& line : captured_) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

// A lower limit takes effect immediately, dropping the oldest lines.
void Log::setCaptureLimit(std::size_t lines) {
    std::lock_guard lock(mutex_);
    captureLimit_ = lines;
    while (captured_.size() > captureLimit_) captured_.pop_front();
}

std::size_t Log::captureLimit() const {
    std::lock_guard lock(mutex_);
    return captureLimit_;
}

}  // namespace tl
