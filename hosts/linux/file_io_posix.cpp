#include "core/file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/rewrite_in_place.h"
#include "core/system_translation.h"
#include "core/translation.h"

namespace stripe {
namespace {

// Writes all of content to an open file, going on after partial writes and interruptions.
bool WriteAll(int fd, const std::string& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t written = ::write(fd, content.data() + done, content.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::filesystem::path TemporaryNameFor(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  return target.parent_path() / ("." + target.filename().string() + ".tmp-" +
                                 std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

// What is left to read of an open file, to its end; nothing when a read fails or the file is
// longer than kLargestFileRead (errno says why).
std::optional<std::string> ReadToEnd(int fd) {
  // Read into a buffer of the file's size at once; sysfs files claim 4096 bytes (or 0) and
  // FIFOs 0, so the buffer still grows when a read fills it.
  struct stat info {};
  const std::size_t sizeHint =
      ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
  std::string content(std::clamp<std::size_t>(sizeHint + 1, 16384, kLargestFileRead + 1), '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled == content.size()) content.resize(content.size() * 2);
    const ssize_t got = ::read(fd, content.data() + filled, content.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
    if (filled > kLargestFileRead) {
      errno = EFBIG;
      return std::nullopt;
    }
  }
  content.resize(filled);
  return content;
}

// Why the last call of this thread was refused by our own rules rather than by the system;
// null when the system's errno says it.
thread_local const char* ownRefusal = nullptr;

bool Refuse(const char* why, int error) {
  ownRefusal = why;
  errno = error;
  return false;
}

// Whether a link may be followed to write what it names: the kernel's protected_symlinks rule,
// applied whatever the system's setting and in every folder, not only the sticky ones. A link
// of the caller's own, or root's, is the caller's choice; so is one in a folder that only the
// caller may change. Any other was planted: root running the station with a log in a user's
// home must not append to the file that user's link names.
bool MayFollow(const struct stat& link, const struct stat& folder) {
  const uid_t caller = ::geteuid();
  if (link.st_uid == caller || link.st_uid == 0) return true;
  return folder.st_uid == caller && (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The file that writing to `path` would write: each link on the way followed only where
// MayFollow allows it (false, with the reason, where it does not). Whatever does not exist
// yet is kept as written, to be created.
std::optional<std::filesystem::path> WritableTarget(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return std::nullopt;
  std::filesystem::path resolved = absolute.root_path();
  const std::filesystem::path relative = absolute.relative_path();
  std::vector<std::filesystem::path> left(relative.begin(), relative.end());
  std::reverse(left.begin(), left.end());
  int links = 0;
  bool missing = false;
  while (!left.empty()) {
    const std::filesystem::path part = left.back();
    left.pop_back();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      resolved = resolved.parent_path();
      continue;
    }
    const std::filesystem::path next = resolved / part;
    struct stat entry {};
    if (missing || ::lstat(next.c_str(), &entry) != 0) {
      missing = true;
      resolved = next;
      continue;
    }
    if (!S_ISLNK(entry.st_mode)) {
      resolved = next;
      continue;
    }
    struct stat folder {};
    if (::stat(resolved.c_str(), &folder) != 0) return std::nullopt;
    if (!MayFollow(entry, folder)) {
      Refuse(kPlantedLinkRefusal, EPERM);
      return std::nullopt;
    }
    if (++links > 40) {
      errno = ELOOP;
      return std::nullopt;
    }
    const std::filesystem::path named = std::filesystem::read_symlink(next, error);
    if (error) return std::nullopt;
    if (named.is_absolute()) resolved = named.root_path();
    const std::filesystem::path namedRelative = named.relative_path();
    std::vector<std::filesystem::path> parts(namedRelative.begin(), namedRelative.end());
    left.insert(left.end(), parts.rbegin(), parts.rend());
  }
  return resolved;
}

// Opens `target` (a path WritableTarget gave) for writing: never through a link (one put in
// its place since is refused), never a FIFO or a device (opened without blocking to find out,
// refused at once), created with O_EXCL when `create` and it is not there. -1 on failure.
int OpenRegularForWriting(const std::filesystem::path& target, int flags, bool create) {
  constexpr int kAlways = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::open(target.c_str(), flags | kAlways);
  if (fd < 0 && errno == ENOENT && create) {
    fd = ::open(target.c_str(), flags | kAlways | O_CREAT | O_EXCL, 0644);
    // Made by someone else between the two: taken as it is now, by the same rules.
    if (fd < 0 && errno == EEXIST) fd = ::open(target.c_str(), flags | kAlways);
  }
  if (fd < 0) {
    // A FIFO that no one reads refuses a non-blocking writer; a link in the file's place
    // refuses O_NOFOLLOW.
    if (errno == ENXIO) Refuse(kNotARegularFileRefusal, ENXIO);
    if (errno == ELOOP) Refuse(kPlantedLinkRefusal, EPERM);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    Refuse(kNotARegularFileRefusal, EINVAL);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

class PosixWritableFile final : public WritableFile {
 public:
  explicit PosixWritableFile(int fd) : fd_(fd) {}
  bool WriteAt(std::uint64_t offset, std::string_view bytes) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t written = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                       static_cast<off_t>(offset + done));
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return Failed(written < 0 ? errno : ENOSPC);
      done += static_cast<std::size_t>(written);
    }
    return true;
  }
  bool SetLength(std::uint64_t length) override {
    return ::ftruncate(fd_, static_cast<off_t>(length)) == 0 || Failed(errno);
  }
  bool Flush() override { return ::fsync(fd_) == 0 || Failed(errno); }
  // Why the first call that failed failed: the reason the user is given.
  int FirstError() const { return firstError_; }

 private:
  bool Failed(int error) {
    if (firstError_ == 0) firstError_ = error;
    return false;
  }
  int fd_;
  int firstError_ = 0;
};

// The file's own text is read through the descriptor that rewrites it, so that what is put
// back after a failure is what was there.
bool RewriteFileInPlace(const std::filesystem::path& target, const std::string& content) {
  const int fd = OpenRegularForWriting(target, O_RDWR, false);
  if (fd < 0) return false;
  const auto old = ReadToEnd(fd);
  if (!old) {
    const int why = errno;
    ::close(fd);
    errno = why;
    return false;
  }
  PosixWritableFile file(fd);
  const bool ok = RewriteInPlace(file, *old, content);
  ::close(fd);
  if (!ok) errno = file.FirstError();
  return ok;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  ownRefusal = nullptr;
  // Non-blocking, so that a FIFO in a file's place cannot hang the program.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  auto content = ReadToEnd(fd);
  const int why = errno;
  ::close(fd);
  errno = why;
  return content;
}

namespace {

// A new file's mode when it is shared with the folder's group; else the umask narrows 0666.
constexpr mode_t kSharedMode = 0664;

bool ReplaceWithMode(const std::filesystem::path& path, const std::string& content,
                     const std::function<void()>& beforeRename, bool shared) {
  ownRefusal = nullptr;
  const auto resolved = WritableTarget(path);
  if (!resolved) return false;
  const std::filesystem::path& target = *resolved;

  mode_t mode = 0666;  // narrowed by the umask when the file is new
  struct stat old {};
  const bool exists = ::lstat(target.c_str(), &old) == 0;
  if (exists) {
    if (S_ISLNK(old.st_mode)) return Refuse(kPlantedLinkRefusal, EPERM);
    if (S_ISDIR(old.st_mode)) {
      errno = EISDIR;
      return false;
    }
    if (!S_ISREG(old.st_mode)) return Refuse(kNotARegularFileRefusal, EINVAL);
    if (::access(target.c_str(), W_OK) != 0) return false;
    mode = old.st_mode & 07777;
  }

  const std::filesystem::path temporary = TemporaryNameFor(target);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) {
    // A folder that takes no new file around a file that we may write (a shared install):
    // the file itself is rewritten, never cut short before the new text is safely there.
    if ((errno == EACCES || errno == EPERM) && exists) return RewriteFileInPlace(target, content);
    return false;
  }
  bool ok = WriteAll(fd, content);
  if (ok && (exists || shared)) ok = ::fchmod(fd, exists ? mode : kSharedMode) == 0;
  if (ok) ok = ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok && beforeRename) beforeRename();
  if (ok) ok = ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    const int why = errno;
    ::unlink(temporary.c_str());
    errno = why;
    return false;
  }
  SyncFolder(target.parent_path());
  return true;
}

// flock(2) on a file of its own: released when the descriptor closes, by a crash too.
class PosixFileLock final : public FileLock {
 public:
  explicit PosixFileLock(int fd) : fd_(fd) {}
  ~PosixFileLock() override { ::close(fd_); }
  PosixFileLock(const PosixFileLock&) = delete;
  PosixFileLock& operator=(const PosixFileLock&) = delete;

 private:
  int fd_;
};

}  // namespace

bool ReplaceFileAtomically(const std::filesystem::path& path, const std::string& content,
                           const std::function<void()>& beforeRename) {
  return ReplaceWithMode(path, content, beforeRename, false);
}

bool ReplaceSharedFileAtomically(const std::filesystem::path& path, const std::string& content) {
  return ReplaceWithMode(path, content, {}, true);
}

std::unique_ptr<FileLock> FileLock::Take(const std::filesystem::path& lockFile) {
  ownRefusal = nullptr;
  const int fd =
      ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, kSharedMode);
  if (fd < 0) return nullptr;
  struct stat held {};
  if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
    ::close(fd);
    Refuse(kNotARegularFileRefusal, EINVAL);
    return nullptr;
  }
  // A new lock file is the group's as the records are.
  if (held.st_uid == ::geteuid()) (void)::fchmod(fd, kSharedMode);
  for (;;) {
    if (::flock(fd, LOCK_EX) == 0) return std::make_unique<PosixFileLock>(fd);
    if (errno != EINTR) break;
  }
  const int why = errno;
  ::close(fd);
  errno = why;
  return nullptr;
}

std::string LastFileErrorText() {
  if (ownRefusal != nullptr) return Tr(ownRefusal);
  return std::generic_category().message(errno);
}

bool MayWrite(const std::filesystem::path& path) {
  return ::access(path.c_str(), W_OK) == 0;
}

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::filesystem::current_path(error);
  return executable.parent_path();
}

namespace {

class PosixAppendFile final : public AppendOnlyFile {
 public:
  PosixAppendFile(int fd, bool wasEmpty) : fd_(fd), wasEmpty_(wasEmpty) {}
  ~PosixAppendFile() override { ::close(fd_); }
  PosixAppendFile(const PosixAppendFile&) = delete;
  PosixAppendFile& operator=(const PosixAppendFile&) = delete;

  bool WasEmpty() const override { return wasEmpty_; }
  bool Append(const std::string& bytes) override {
    ownRefusal = nullptr;
    // O_APPEND puts each write at the end as one piece; a piece that did not all go (a full
    // disk, a file size limit) is cut off again, so that the next record starts on a line of
    // its own and no half record stays.
    const std::lock_guard lock(mutex_);
    struct stat before {};
    if (::fstat(fd_, &before) != 0) return false;
    if (WriteAll(fd_, bytes) && ::fsync(fd_) == 0) return true;
    const int why = errno != 0 ? errno : ENOSPC;
    while (::ftruncate(fd_, before.st_size) != 0 && errno == EINTR) {
    }
    errno = why;
    return false;
  }

 private:
  std::mutex mutex_;
  int fd_;
  bool wasEmpty_;
};

}  // namespace

std::unique_ptr<AppendOnlyFile> AppendOnlyFile::Open(const std::filesystem::path& path) {
  ownRefusal = nullptr;
  const auto target = WritableTarget(path);
  if (!target) return nullptr;
  const int fd = OpenRegularForWriting(*target, O_WRONLY | O_APPEND, true);
  if (fd < 0) return nullptr;
  struct stat info {};
  const bool empty = ::fstat(fd, &info) == 0 && info.st_size == 0;
  return std::make_unique<PosixAppendFile>(fd, empty);
}

}  // namespace stripe
