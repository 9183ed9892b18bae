// Keeps a second copy of the game off a data folder that one copy is using. Two
// copies on one store would each write their own stale values over the other's.
// The lock is an advisory lock on "tightline.lock" in the folder: the kernel drops
// it when its holder ends, however it ends, so a killed game never blocks the next.
#pragma once

#include <filesystem>
#include <string>

namespace tl {

class DataFolderLock {
public:
    enum class Result {
        Held,         // ours until this object goes
        InUse,        // another process holds it
        Unavailable,  // the folder takes no lock file (read only, no locks): go on without
    };

    static constexpr const char* kFileName = "tightline.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Takes the lock of `folder` without waiting. On InUse `detail` names the
    /// holder ("pid 123" when it left its number, else empty); on Unavailable it
    /// says why.
    Result acquire(const std::filesystem::path& folder, std::string& detail);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace tl
