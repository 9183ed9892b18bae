#include "platform/base/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace tl {

namespace {

std::string formatLine(Log::Level level, std::string_view message) {
    std::string line = level == Log::Level::Error ? "[error] " : "[info] ";
    line.append(message);
    return line;
}

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Whole, across short writes and interruptions; a failing disk loses the rest.
void WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction previousHandlers[std::size(kFatalSignals)];

}  // namespace

Log::~Log() {
    closeFile();
}

Log& Log::main() {
    static Log log;
    return log;
}

void Log::write(Level level, std::string_view message) {
    std::string line = formatLine(level, message);
    std::lock_guard lock(mutex_);
    emitLocked(level, line);
}

void Log::emitLocked(Level level, const std::string& line) {
    if (toStderr_) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (fd_ >= 0) {
        if (pendingSize_ + line.size() + 1 > kBufferSize) flushLocked();
        if (line.size() + 1 > kBufferSize) {
            writeFileLocked(line.data(), line.size());
            writeFileLocked("\n", 1);
            rotateIfFullLocked();
        } else {
            if (pendingSize_ == 0) pendingSince_ = SteadySeconds();
            std::memcpy(pending_ + pendingSize_, line.data(), line.size());
            pending_[pendingSize_ + line.size()] = '\n';
            pendingSize_ += line.size() + 1;
            if (level == Level::Error || SteadySeconds() - pendingSince_ >= kFlushSeconds)
                flushLocked();
        }
    }
    captured_.push_back(line);
    while (captured_.size() > captureLimit_) captured_.pop_front();
}

void Log::flushLocked() {
    if (fd_ >= 0 && pendingSize_ > 0) writeFileLocked(pending_, pendingSize_);
    pendingSize_ = 0;
    rotateIfFullLocked();
}

void Log::writeFileLocked(const char* data, std::size_t size) {
    WriteAll(fd_, data, size);
    fileSize_ += size;
}

int Log::openAppend() {
    // Close-on-exec, so programs we start (the url opener) do not inherit it.
    return ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

// Whole batches only, so a line is never split between the two files.
void Log::rotateIfFullLocked() {
    if (fd_ < 0 || fileSize_ < rotateSize_) return;
    ::close(fd_);
    std::filesystem::path old = path_;
    old += ".1";
    const bool moved = ::rename(path_.c_str(), old.c_str()) == 0;
    const int err = errno;
    fd_ = openAppend();
    fileSize_ = 0;
    // A folder that refuses the rename must not let the file grow on: it starts
    // afresh instead, and says so.
    if (fd_ >= 0 && !moved && ::ftruncate(fd_, 0) == 0) {
        const std::string line =
            formatLine(Level::Error, "log: cannot keep " + old.string() + ": " +
                                         std::strerror(err) + "; the log starts afresh");
        writeFileLocked(line.data(), line.size());
        writeFileLocked("\n", 1);
    }
}

void Log::setRotateSize(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    rotateSize_ = bytes;
}

void Log::flush() {
    std::lock_guard lock(mutex_);
    flushLocked();
}

void Log::flushIfDue() {
    std::lock_guard lock(mutex_);
    if (pendingSize_ > 0 && SteadySeconds() - pendingSince_ >= kFlushSeconds) flushLocked();
}

void Log::setStderr(bool enabled) {
    std::lock_guard lock(mutex_);
    toStderr_ = enabled;
}

bool Log::openFile(const std::filesystem::path& path) {
    std::lock_guard lock(mutex_);
    closeLocked();
    path_ = path;
    fd_ = openAppend();
    const int err = errno;
    struct stat st {};
    fileSize_ = fd_ >= 0 && ::fstat(fd_, &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
    rotateIfFullLocked();
    if (fd_ < 0) {
        emitLocked(Level::Error, formatLine(Level::Error, "log: cannot open " + path.string() +
                                                              ": " + std::strerror(err)));
        return false;
    }
    return true;
}

void Log::closeLocked() {
    flushLocked();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void Log::closeFile() {
    std::lock_guard lock(mutex_);
    closeLocked();
}

// No lock: the crashing thread may hold it. The array stays where it is, so at
// worst a line being added at that moment comes out cut.
void Log::flushForCrash(int signal) {
    Log& log = main();
    if (log.fd_ >= 0 && log.pendingSize_ > 0) WriteAll(log.fd_, log.pending_, log.pendingSize_);
    log.pendingSize_ = 0;
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
        if (kFatalSignals[i] == signal) sigaction(signal, &previousHandlers[i], nullptr);
}

void Log::installCrashFlush() {
    struct sigaction action {};
    // A fault comes back at once when the handler returns, now to the previous
    // handler; a raised signal (abort) is raised again by its sender's own code
    // or by us below.
    action.sa_sigaction = [](int signal, siginfo_t* info, void*) {
        flushForCrash(signal);
        if (info == nullptr || info->si_code <= 0) std::raise(signal);
    };
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
        sigaction(kFatalSignals[i], &action, &previousHandlers[i]);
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
