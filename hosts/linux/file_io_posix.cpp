#include "core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string_view>
#include <system_error>

#include "core/rewrite_in_place.h"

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
  const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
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
  // Non-blocking, so that a FIFO in a file's place cannot hang the program.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  auto content = ReadToEnd(fd);
  const int why = errno;
  ::close(fd);
  errno = why;
  return content;
}

bool ReplaceFileAtomically(const std::filesystem::path& path, const std::string& content,
                           const std::function<void()>& beforeRename) {
  std::error_code error;
  std::filesystem::path target = path;
  if (std::filesystem::is_symlink(path, error)) {
    target = std::filesystem::weakly_canonical(path, error);
    if (error) return false;
  }
  target = std::filesystem::absolute(target, error);
  if (error) return false;

  mode_t mode = 0666;  // narrowed by the umask when the file is new
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists) {
    if (!S_ISREG(old.st_mode)) {
      errno = EISDIR;
      return false;
    }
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
  if (ok && exists) ok = ::fchmod(fd, mode) == 0;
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

std::string LastFileErrorText() {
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
    // O_APPEND puts each write at the end as one piece.
    return WriteAll(fd_, bytes) && ::fsync(fd_) == 0;
  }

 private:
  int fd_;
  bool wasEmpty_;
};

}  // namespace

std::unique_ptr<AppendOnlyFile> AppendOnlyFile::Open(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  struct stat info {};
  const bool empty = ::fstat(fd, &info) == 0 && info.st_size == 0;
  return std::make_unique<PosixAppendFile>(fd, empty);
}

}  // namespace stripe
