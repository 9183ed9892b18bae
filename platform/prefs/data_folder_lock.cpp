#include "platform/prefs/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace tl {

namespace {

// "pid N" from what the holder wrote, or empty when it wrote nothing usable yet.
std::string Holder(int fd) {
    char buf[32] = {};
    ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    std::string digits;
    for (ssize_t i = 0; i < n && std::isdigit(static_cast<unsigned char>(buf[i])); ++i)
        digits += buf[i];
    return digits.empty() ? std::string() : "pid " + digits;
}

void WritePid(int fd) {
    std::string pid = std::to_string(::getpid()) + "\n";
    // Only a courtesy for the message of the copy that is turned away.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
}

}  // namespace

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

DataFolderLock::Result DataFolderLock::acquire(const std::filesystem::path& folder,
                                               std::string& detail) {
    std::filesystem::path file = folder / kFileName;
    const int flags = O_CLOEXEC | O_NOFOLLOW;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | flags, 0644);
    bool writable = fd >= 0;
    // A read-only folder or file still takes a lock through a read-only descriptor.
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::open(file.c_str(), O_RDONLY | flags);
    if (fd < 0) {
        detail = file.string() + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        Result r = err == EWOULDBLOCK ? Result::InUse : Result::Unavailable;
        detail = r == Result::InUse ? Holder(fd) : file.string() + ": " + std::strerror(err);
        ::close(fd);
        return r;
    }
    if (writable) WritePid(fd);
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return Result::Held;
}

}  // namespace tl
