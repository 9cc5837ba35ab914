#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/translation.h"

namespace stripe {

// The most a whole-file read takes; a longer file fails to read, as too large (EFBIG,
// ERROR_FILE_TOO_LARGE), so that nothing in a file's place (/dev/zero, a pipe that never ends)
// can make a program read without end. Settings files are kilobytes.
inline constexpr std::size_t kLargestFileRead = std::size_t{64} << 20;

// Why a file was not written, by the programs' own rules rather than the system's: what
// LastFileErrorText says then.
inline constexpr const char* kPlantedLinkRefusal =
    Marked("it is a link that another user made, and nothing is written through it");
inline constexpr const char* kNotARegularFileRefusal =
    Marked("it is not a regular file (a FIFO, a device or a folder)");

// The whole content of a regular file (or a sysfs attribute), or nothing when it cannot be
// read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Puts `content` at `path` all at once: it is written to a hidden file beside the target,
// flushed to disk, given the old file's permissions and renamed over it, so that a failure
// at any point leaves the old file as it was. A link is followed to the file it names only
// when it is the caller's own (or root's, or in a folder only the caller may change): one
// planted by another user is refused, as is anything but a regular file in the file's place.
// False when any step fails; nothing is left behind then. An existing file that we may not
// write is refused, as a save over a read-only file should be. `beforeRename` lets a test
// stop the process at the one moment where both files exist.
bool ReplaceFileAtomically(const std::filesystem::path& path, const std::string& content,
                           const std::function<void()>& beforeRename = {});

// The same for a file the programs of several users write in turn (the readers' records): a
// new file may be written by the folder's group as well as read by all, whatever the
// writer's umask, and an existing one keeps its permissions.
bool ReplaceSharedFileAtomically(const std::filesystem::path& path, const std::string& content);

// A lock on a file beside what it guards, held by one program at a time for as long as this
// lives, so that programs that read, change and write the same file one after another never
// lose each other's changes. Nothing when the lock file cannot be opened (it is made, by the
// rules of ReplaceFileAtomically, where it is missing).
class FileLock {
 public:
  static std::unique_ptr<FileLock> Take(const std::filesystem::path& lockFile);
  virtual ~FileLock() = default;
};

// The system's own words for why the last of these file functions failed on this thread
// ("Permission denied").
std::string LastFileErrorText();

// Whether this user may write the file (or, for a folder, create files in it).
bool MayWrite(const std::filesystem::path& path);

// The folder of the running executable.
std::filesystem::path ExecutableFolder();

// A record that only grows: each Append goes to the end whole, in one write, and is on the
// disk before Append returns, so that writers that finish together never interleave and a
// crash or a power cut loses at most the record being written. An Append that fails (a full
// disk) leaves nothing of its record. It is opened by the rules of ReplaceFileAtomically: a
// regular file only (a FIFO, a device or a folder refused at once, never waited on), no link
// another user planted, a new file created exclusively.
class AppendOnlyFile {
 public:
  // Nothing when the file can be neither opened nor created for appending.
  static std::unique_ptr<AppendOnlyFile> Open(const std::filesystem::path& path);
  virtual ~AppendOnlyFile() = default;
  // Whether the file held nothing when it was opened.
  virtual bool WasEmpty() const = 0;
  virtual bool Append(const std::string& bytes) = 0;
};

}  // namespace stripe
