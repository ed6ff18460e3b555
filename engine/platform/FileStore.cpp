#include "engine/platform/FileStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

namespace {

using Path = std::filesystem::path;

struct Fault {
    FileStore::Step step;
    int skip;  // calls of that step still to let through
    int times;
    int code;
};

// Test seams and commit listeners; the mutex is recursive so that a listener may write a file itself.
struct Seam {
    std::recursive_mutex mutex;
    std::atomic<bool> armed{false};
    std::vector<Fault> faults;
    Path recordDirectory;
    int recorded = 0;
    std::set<std::string> scannedFolders;  // for leftovers of crashed writers
    Event<const Path&, std::string_view> committed;
};

std::optional<int> ErrorCodeNamed(std::string_view name) {
    if (name == "ENOSPC") return ENOSPC;
    if (name == "EIO") return EIO;
    if (name == "EACCES") return EACCES;
    if (name == "EROFS") return EROFS;
    if (name == "EDQUOT") return EDQUOT;
    return std::nullopt;
}

// "step:N:CODE", e.g. "rename:2:ENOSPC".
void ArmFromEnvironment(Seam& seam) {
    const char* setting = std::getenv("TG_FILESTORE_FAULT");
    if (setting == nullptr || *setting == '\0') return;
    std::string_view text = setting;
    std::size_t first = text.find(':');
    std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    std::optional<FileStore::Step> step;
    int nth = 0;
    std::optional<int> code;
    if (second != std::string_view::npos) {
        std::string_view name = text.substr(0, first);
        if (name == "write") step = FileStore::Step::Write;
        if (name == "rename") step = FileStore::Step::Rename;
        if (name == "sync") step = FileStore::Step::Sync;
        nth = std::atoi(std::string(text.substr(first + 1, second - first - 1)).c_str());
        code = ErrorCodeNamed(text.substr(second + 1));
    }
    if (!step || nth < 1 || !code) {
        Log::Warning(Concat("[FileStore] Ignored TG_FILESTORE_FAULT=\"", text, "\": expected step:N:CODE."));
        return;
    }
    seam.faults.push_back({*step, nth - 1, 1, *code});
    seam.armed = true;
}

Seam& TheSeam() {
    static Seam* seam = [] {
        auto* made = new Seam();  // never destroyed: writes may still run while statics are torn down
        if (const char* dir = std::getenv("TG_FILESTORE_RECORD"); dir != nullptr && *dir != '\0') {
            made->recordDirectory = dir;
        }
        ArmFromEnvironment(*made);
        return made;
    }();
    return *seam;
}

// True (with errno set) when an armed fault takes this call of `step`.
bool Faulted(FileStore::Step step) {
    Seam& seam = TheSeam();
    if (!seam.armed.load(std::memory_order_relaxed)) return false;
    std::lock_guard lock(seam.mutex);
    for (Fault& fault : seam.faults) {
        if (fault.step != step || fault.times == 0) continue;
        if (fault.skip > 0) {
            --fault.skip;
            continue;
        }
        --fault.times;
        errno = fault.code;
        return true;
    }
    return false;
}

Error SystemError(int code, std::string_view what, const Path& path) {
    return {code, Concat(what, ' ', path.string(), ": ", std::strerror(code))};
}

Path FolderOf(const Path& path) { return path.has_parent_path() ? path.parent_path() : Path("."); }

bool WriteAllUnfaulted(int fd, std::string_view content) {
    std::size_t written = 0;
    while (written < content.size()) {
        ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, std::string_view content) {
    return !Faulted(FileStore::Step::Write) && WriteAllUnfaulted(fd, content);
}

// Unique per process and per call, so that two processes (or two threads) never share one.
Path TemporaryName(const Path& path) {
    static std::atomic<unsigned> sequence{0};
    return FolderOf(path) / Concat(path.filename().string(), ".tmp.", ::getpid(), '.', sequence++);
}

// Writes `content` to a fresh temporary file next to `path`, flushed to disk.
Result<Path> WriteTemporary(const Path& path, std::string_view content) {
    Path temporary = TemporaryName(path);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) {
        ::unlink(temporary.c_str());  // left by an earlier process that had this process's id
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    }
    if (fd < 0) return SystemError(errno, "cannot create", temporary);
    // The data must be on disk before the rename is, or a power cut could leave an empty file behind.
    bool ok = WriteAll(fd, content);
    if (ok && (Faulted(FileStore::Step::Sync) || ::fdatasync(fd) != 0)) ok = false;
    int code = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return SystemError(code, "cannot write", temporary);
    }
    return temporary;
}

// Makes the renames in the folder durable. Folders that cannot be synced (EINVAL) need not be.
Status SyncFolder(const Path& path) {
    Path folder = FolderOf(path);
    if (Faulted(FileStore::Step::Sync)) return SystemError(errno, "cannot sync the folder", folder);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return SystemError(errno, "cannot open the folder", folder);
    int rc = ::fsync(fd);
    int code = errno;
    ::close(fd);
    if (rc != 0 && code != EINVAL) return SystemError(code, "cannot sync the folder", folder);
    return Done{};
}

// rename() that fails with EEXIST instead of replacing the target.
int RenameNoReplace(const Path& from, const Path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
#endif
    // A hard link fails on an existing name; not every file system or file kind allows one.
    if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str());
    if (errno == EEXIST) return -1;
    if (FileStore::Exists(to)) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

Result<Path> MoveToFreeName(const Path& from, const Path& base) {
    for (int n = 1; n <= FileStore::kMaxKeptAside; ++n) {
        Path target = FileStore::KeptAsideName(base, n);
        if (FileStore::Exists(target)) continue;
        if (Faulted(FileStore::Step::Rename)) return SystemError(errno, Concat("cannot move ", from.string(), " to"), target);
        if (RenameNoReplace(from, target) == 0) return target;
        if (errno != EEXIST) return SystemError(errno, Concat("cannot move ", from.string(), " to"), target);
    }
    return Error{EEXIST, Concat("cannot keep ", base.string(), " aside: every name from ",
                                           FileStore::KeptAsideName(base, 1).filename().string(), " to ",
                                           FileStore::KeptAsideName(base, FileStore::kMaxKeptAside).filename().string(),
                                           " is taken")};
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process id in a temporary name "<name>.tmp.<pid>.<sequence>", or 0.
long WriterOf(std::string_view name) {
    std::size_t mark = name.rfind(".tmp.");
    if (mark == std::string_view::npos) return 0;
    std::string_view rest = name.substr(mark + 5);
    std::size_t dot = rest.find('.');
    if (dot == std::string_view::npos || !AllDigits(rest.substr(0, dot)) || !AllDigits(rest.substr(dot + 1))) return 0;
    return std::strtol(std::string(rest.substr(0, dot)).c_str(), nullptr, 10);
}

// Temporary files of writers that have died, in `folder`, and the file named `legacy` when given.
void RemoveStale(const Path& folder, std::string_view legacy) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        long pid = WriterOf(name);
        bool dead = pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        if (dead || name == legacy) stale.emplace_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : stale) ::unlink((folder / name).c_str());
}

// Temporary files of processes that died during a write, and the one shared name "<name>.tmp" that
// earlier versions used. Looked for at the first write into a folder in each process: such files can
// only come from a crash, and scanning at every save would cost as much as the folder's sync.
void RemoveLeftovers(const Path& path) {
    Path folder = FolderOf(path);
    {
        Seam& seam = TheSeam();
        std::lock_guard lock(seam.mutex);
        if (!seam.scannedFolders.insert(folder.string()).second) return;
    }
    RemoveStale(folder, path.filename().string() + ".tmp");
}

void Record(Seam& seam, const Path& path, std::string_view content) {
    char number[16];
    std::snprintf(number, sizeof number, "%06d-", ++seam.recorded);
    Path file = seam.recordDirectory / (number + path.filename().string());
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The record is the test's own copy: it must not use up a write the fault seam is counting.
    if (fd < 0 || !WriteAllUnfaulted(fd, content)) Log::Warning(Concat("[FileStore] Cannot record ", file.string()));
    if (fd >= 0) ::close(fd);
}

void RaiseCommitted(const Path& path, std::string_view content) {
    Seam& seam = TheSeam();
    std::lock_guard lock(seam.mutex);
    if (!seam.recordDirectory.empty()) Record(seam, path, content);
    seam.committed.Invoke(path, content);
}

}  // namespace

Result<std::string> FileStore::Read(const Path& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO returns at once; fstat then refuses it.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return SystemError(errno, "cannot open", path);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int code = errno;
        ::close(fd);
        return SystemError(code, "cannot read", path);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Error{S_ISDIR(info.st_mode) ? EISDIR : EINVAL, Concat(path.string(), " is not a regular file")};
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return Error{EFBIG, Concat(path.string(), " is larger than ", maxBytes, " bytes")};
    }
    std::string content(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t filled = 0;
    while (true) {
        if (filled == content.size()) {
            if (content.size() > maxBytes) break;
            content.resize(content.size() + 4096);  // the file grew since fstat
        }
        ssize_t n = ::read(fd, content.data() + filled, content.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int code = errno;
            ::close(fd);
            return SystemError(code, "cannot read", path);
        }
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (filled > maxBytes) return Error{EFBIG, Concat(path.string(), " is larger than ", maxBytes, " bytes")};
    content.resize(filled);
    return content;
}

bool FileStore::Exists(const Path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) return true;
    return errno != ENOENT && errno != ENOTDIR;
}

Status FileStore::Write(const Path& path, std::string_view content) {
    Result<Path> temporary = WriteTemporary(path, content);
    if (!temporary) return temporary.error();
    if (Faulted(Step::Rename) || ::rename(temporary->c_str(), path.c_str()) != 0) {
        int code = errno;
        ::unlink(temporary->c_str());
        return SystemError(code, "cannot replace", path);
    }
    // The new content is in place from here on, whatever the folder's sync says.
    RaiseCommitted(path, content);
    RemoveLeftovers(path);
    Status synced = SyncFolder(path);
    if (!synced) return Error{synced.error().code, Concat("wrote ", path.string(), " but ", synced.error().message)};
    return Done{};
}

namespace {

// A kept-aside file of `path` that already holds exactly `content`: a run killed while it repaired the
// file would otherwise keep the same bytes aside again at every start.
std::optional<Path> KeptAlready(const Path& path, std::string_view content) {
    for (int n = 1; n <= FileStore::kMaxKeptAside; ++n) {
        const Path kept = FileStore::KeptAsideName(path, n);
        struct stat info {};
        if (::lstat(kept.c_str(), &info) != 0) continue;
        if (!S_ISREG(info.st_mode) || static_cast<std::uintmax_t>(info.st_size) != content.size()) continue;
        Result<std::string> bytes = FileStore::Read(kept);
        if (bytes && *bytes == content) return kept;
    }
    return std::nullopt;
}

}  // namespace

Result<Path> FileStore::KeepAside(const Path& path) {
    if (Result<std::string> content = Read(path)) {
        if (std::optional<Path> kept = KeptAlready(path, *content); kept && ::unlink(path.c_str()) == 0) return *kept;
    }
    return MoveToFreeName(path, path);
}

Result<Path> FileStore::KeepCopyAside(const Path& path, std::string_view content) {
    if (std::optional<Path> kept = KeptAlready(path, content)) return *kept;
    Result<Path> temporary = WriteTemporary(path, content);
    if (!temporary) return temporary.error();
    Result<Path> kept = MoveToFreeName(*temporary, path);
    if (!kept) ::unlink(temporary->c_str());
    return kept;
}

void FileStore::RemoveDeadWritersFiles(const Path& folder) { RemoveStale(folder, {}); }

Path FileStore::KeptAsideName(const Path& path, int n) {
    Path name = path;
    name += n <= 1 ? std::string(".bad") : Concat(".bad", n);
    return name;
}

Event<const Path&, std::string_view>& FileStore::Committed() { return TheSeam().committed; }

void FileStore::FailStep(Step step, int nth, int errorCode, int times) {
    Seam& seam = TheSeam();
    std::lock_guard lock(seam.mutex);
    seam.faults.push_back({step, nth > 0 ? nth - 1 : 0, times, errorCode});
    seam.armed = true;
}

void FileStore::ClearFaults() {
    Seam& seam = TheSeam();
    std::lock_guard lock(seam.mutex);
    seam.faults.clear();
    seam.armed = false;
}

void FileStore::RecordCommitsIn(const Path& directory) {
    Seam& seam = TheSeam();
    std::lock_guard lock(seam.mutex);
    seam.recordDirectory = directory;
    seam.recorded = 0;
}

}  // namespace Engine
