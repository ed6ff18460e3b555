/*
 * Ties an exclusive flock on the folder's lock file to the lifetime of one descriptor. Acquire
 * opens the file and tries the lock, moves pass the descriptor on, and the destructor closes it,
 * which gives up the lock. The file itself stays in the folder, since the lock and not the file's
 * presence marks the folder as taken.
 */
#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"

namespace Engine {

Result<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    // Opening never changes the file: a second instance that finds it locked writes nothing.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return Error(errno, Concat("cannot open ", file.string(), ": ", std::strerror(errno)));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int code = errno;
        ::close(fd);
        if (code == EWOULDBLOCK) return Error(EWOULDBLOCK, Concat("another process holds ", file.string()));
        return Error(code, Concat("cannot lock ", file.string(), ": ", std::strerror(code)));
    }
    return DataFolderLock(fd);
}

bool DataFolderLock::Held(const Error& error) { return error.code == EWOULDBLOCK; }

// The source is left with -1, so its destructor closes nothing and the lock has one owner.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace Engine
