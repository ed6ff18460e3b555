#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Result.h"

namespace Engine {

/// Whole files kept safely: the one place where the game and its tools touch the file system, so that
/// another platform plugs its storage in here and nowhere else.
///
/// - `Read` takes a whole regular file. Anything else at the path (a FIFO, a device, a directory) is
///   refused without blocking and reads as an unreadable file.
/// - `Write` replaces a file atomically: the content goes to a temporary file in the same folder with a
///   name unique to this process, is flushed to disk (fdatasync), renamed over the target, and the
///   folder is synced so that the rename itself survives a power cut. Readers see the old content or
///   the new, never a part. The first write into a folder in a process removes the temporary files that
///   crashed writers left there.
/// - `KeepAside` moves a file that could not be used to "<name>.bad", or the first free one of
///   "<name>.bad2" ... "<name>.bad999"; an existing name is never replaced. A file whose bytes are
///   already kept aside under one of those names is not kept again (that name is the answer).
///
/// Failures come back as values, never as exceptions. The calls may run on any thread.
class FileStore {
public:
    /// Larger files are refused: nothing the game stores comes near this.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;
    /// The last kept-aside name tried is "<name>.bad999".
    static constexpr int kMaxKeptAside = 999;

    /// The whole content of a regular file. `Error::Missing()` tells a missing file from an unreadable one.
    static Result<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes = kMaxFileBytes);
    /// Something (of any kind) exists at the path; a dangling link counts too.
    static bool Exists(const std::filesystem::path& path);
    /// Replaces the file's content atomically (see above). On failure the old file is untouched.
    static Status Write(const std::filesystem::path& path, std::string_view content);
    /// Moves the file aside under the first free kept-aside name, which it returns.
    static Result<std::filesystem::path> KeepAside(const std::filesystem::path& path);
    /// Keeps `content` (a copy of what `path` held) under the first free kept-aside name of `path`,
    /// leaving `path` itself in place.
    static Result<std::filesystem::path> KeepCopyAside(const std::filesystem::path& path, std::string_view content);
    /// Removes the temporary files ("<name>.tmp.<pid>.<n>") that writers which have since died left in
    /// `folder`. The one writer of a folder calls it at its start, so that a start which saves nothing
    /// still clears them.
    static void RemoveDeadWritersFiles(const std::filesystem::path& folder);
    /// "<name>.bad" for n = 1, "<name>.bad<n>" after that.
    static std::filesystem::path KeptAsideName(const std::filesystem::path& path, int n);

    /// Raised after every write that put its content in place, with the target and the content, on the
    /// writing thread. A storage backend that must copy files elsewhere (a browser's storage) listens
    /// here; so do tests that record what was committed.
    static Event<const std::filesystem::path&, std::string_view>& Committed();

    /// Test seam: the steps that can be made to fail. Each `Write` takes one `Write` step (all of its
    /// data), one `Sync` (the file), one `Rename` and one more `Sync` (the folder); `KeepCopyAside` takes
    /// the first three, `KeepAside` one `Rename`.
    enum class Step { Write, Rename, Sync };
    /// Makes the `nth` next call (1 = the very next) of `step` fail with `errorCode` (ENOSPC, EIO,
    /// EACCES, ...), as if the system had refused it; `times` calls in a row fail from there on.
    static void FailStep(Step step, int nth, int errorCode, int times = 1);
    /// Removes every armed fault and restarts the step counts.
    static void ClearFaults();
    /// Copies every committed content into `directory` as "<sequence>-<file name>" (000001-save.dat, ...);
    /// an empty path stops it. The environment variable TG_FILESTORE_RECORD sets it for a whole run, and
    /// TG_FILESTORE_FAULT ("write|rename|sync:N:ENOSPC|EIO|EACCES") arms one fault, so that tests can
    /// drive both through the real program.
    static void RecordCommitsIn(const std::filesystem::path& directory);
};

}  // namespace Engine
