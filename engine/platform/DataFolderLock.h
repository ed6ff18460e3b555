#pragma once

#include <filesystem>

#include "engine/core/Result.h"

namespace Engine {

/// One writer per data folder: an advisory lock on the folder's lock file, held for as long as this
/// object lives. The system lets go of it when the process ends, however it ends, so a killed run never
/// leaves the folder locked.
class DataFolderLock {
public:
    /// The lock file inside the data folder.
    static constexpr const char* kFileName = "tollgrove-words.lock";

    /// The lock, or an error: `Held` when another process has it, else why the lock file cannot be
    /// opened.
    static Result<DataFolderLock> Acquire(const std::filesystem::path& folder);
    /// Whether an error of `Acquire` means that another process holds the folder.
    static bool Held(const Error& error);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace Engine
