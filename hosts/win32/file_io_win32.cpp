// The file layer on Windows: the same promises as on Linux (whole reads, all-or-nothing
// saves, a file rewritten in place where only its folder refuses), on the Win32 calls.
#include <windows.h>

#include <algorithm>
#include <mutex>
#include <string_view>
#include <system_error>

#include "core/file_io.h"
#include "core/rewrite_in_place.h"
#include "core/system_translation.h"
#include "core/translation.h"
#include "hosts/win32/win32_error.h"

namespace stripe {
namespace {

// Why the last call of this thread was refused by our own rules rather than by the system;
// null when GetLastError says it.
thread_local const char* ownRefusal = nullptr;

void Refuse(const char* why, DWORD error) {
  ownRefusal = why;
  ::SetLastError(error);
}

// A link (a symbolic link, a junction, a mount point) in the file's own place is refused:
// writing through one would write wherever its maker pointed it, and making one takes a
// privilege a user of ours does not have. Opened without following it, to find out.
bool IsLinkInPlace(const std::filesystem::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Opens `path` for writing as every file the programs write: a disk file only (a pipe, a
// console or a device such as NUL is refused), never through a link in its place. The link
// itself is opened, not followed, so that what the handle is decides, once.
HANDLE OpenDiskFileForWriting(const std::filesystem::path& path, DWORD access, DWORD share,
                              DWORD creation) {
  HANDLE file = ::CreateFileW(path.c_str(), access, share, nullptr, creation,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return file;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = ::GetFileInformationByHandle(file, &info) != 0;
  const bool link = known && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
  const bool disk = known && ::GetFileType(file) == FILE_TYPE_DISK &&
                    !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  if (link || !disk) {
    ::CloseHandle(file);
    Refuse(link ? kPlantedLinkRefusal : kNotARegularFileRefusal, ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  return file;
}

bool WriteWhole(HANDLE file, const std::string& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1 << 30));
    if (!::WriteFile(file, content.data() + done, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    done += written;
  }
  return ::FlushFileBuffers(file) != 0;
}

bool WriteFileNamed(const std::filesystem::path& path, const std::string& content, DWORD creation) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, creation,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool ok = WriteWhole(file, content);
  return ::CloseHandle(file) != 0 && ok;
}

// What is left to read of an open file, to its end; nothing when a read fails
// (GetLastError says why).
std::optional<std::string> ReadToEnd(HANDLE file) {
  // At the size the file has, in one read where it can be (a settings file may be
  // megabytes); whatever a growing file adds meanwhile is read on to its end.
  LARGE_INTEGER size{};
  std::string content;
  if (::GetFileSizeEx(file, &size) && size.QuadPart > 0) {
    content.reserve(static_cast<std::size_t>(
        std::min<LONGLONG>(size.QuadPart, static_cast<LONGLONG>(kLargestFileRead))));
  }
  char chunk[1 << 16];
  for (;;) {
    DWORD read = 0;
    if (!::ReadFile(file, chunk, sizeof chunk, &read, nullptr)) return std::nullopt;
    if (read == 0) break;
    content.append(chunk, read);
    if (content.size() > kLargestFileRead) {
      ::SetLastError(ERROR_FILE_TOO_LARGE);
      return std::nullopt;
    }
  }
  return content;
}

class Win32WritableFile final : public WritableFile {
 public:
  explicit Win32WritableFile(HANDLE file) : file_(file) {}
  bool WriteAt(std::uint64_t offset, std::string_view bytes) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      OVERLAPPED at{};
      at.Offset = static_cast<DWORD>((offset + done) & 0xFFFFFFFFu);
      at.OffsetHigh = static_cast<DWORD>((offset + done) >> 32);
      DWORD written = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 30));
      if (!::WriteFile(file_, bytes.data() + done, chunk, &written, &at)) return Failed();
      if (written == 0) return Failed(ERROR_DISK_FULL);
      done += written;
    }
    return true;
  }
  bool SetLength(std::uint64_t length) override {
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(length);
    return (::SetFilePointerEx(file_, at, nullptr, FILE_BEGIN) && ::SetEndOfFile(file_)) ||
           Failed();
  }
  bool Flush() override { return ::FlushFileBuffers(file_) != 0 || Failed(); }
  // Why the first call that failed failed: the reason the user is given.
  DWORD FirstError() const { return firstError_; }

 private:
  bool Failed(DWORD error = ::GetLastError()) {
    if (firstError_ == 0) firstError_ = error;
    return false;
  }
  HANDLE file_;
  DWORD firstError_ = 0;
};

// A file whose folder takes no new file (a shared install under Program Files made writable
// for everyone): rewritten where it stands, never cut short before the new text is there.
bool RewriteFileInPlace(const std::filesystem::path& target, const std::string& content) {
  HANDLE file = OpenDiskFileForWriting(target, GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING);
  if (file == INVALID_HANDLE_VALUE) return false;
  const auto old = ReadToEnd(file);
  if (!old) {
    const DWORD why = ::GetLastError();
    ::CloseHandle(file);
    ::SetLastError(why);
    return false;
  }
  Win32WritableFile writable(file);
  const bool ok = RewriteInPlace(writable, *old, content);
  ::CloseHandle(file);
  if (!ok) ::SetLastError(writable.FirstError());
  return ok;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  ownRefusal = nullptr;
  // Opened by its wide name: a narrow one would pass through the ANSI code page, which
  // cannot hold every folder a user has ("C:\\Users\\João").
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  auto content = ReadToEnd(file);
  const DWORD why = ::GetLastError();
  ::CloseHandle(file);
  ::SetLastError(why);
  return content;
}

bool ReplaceFileAtomically(const std::filesystem::path& path, const std::string& content,
                           const std::function<void()>& beforeRename) {
  ownRefusal = nullptr;
  std::error_code error;
  const std::filesystem::path target = std::filesystem::absolute(path, error);
  if (error) return false;
  if (IsLinkInPlace(target)) {
    Refuse(kPlantedLinkRefusal, ERROR_ACCESS_DENIED);
    return false;
  }
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists &&
      ((attributes & FILE_ATTRIBUTE_DIRECTORY) || (attributes & FILE_ATTRIBUTE_READONLY))) {
    ::SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  const std::filesystem::path temporary =
      target.parent_path() /
      (L"." + target.filename().wstring() + L".tmp-" + std::to_wstring(::GetCurrentProcessId()));
  if (!WriteFileNamed(temporary, content, CREATE_NEW)) {
    // Why it failed, before cleaning up sets another code.
    const DWORD why = ::GetLastError();
    ::DeleteFileW(temporary.c_str());
    if (exists && why == ERROR_ACCESS_DENIED) return RewriteFileInPlace(target, content);
    ::SetLastError(why);
    return false;
  }
  if (beforeRename) beforeRename();
  if (!::MoveFileExW(temporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD why = ::GetLastError();
    ::DeleteFileW(temporary.c_str());
    ::SetLastError(why);
    return false;
  }
  return true;
}

// Program data's own permissions let the machine's users and services share a file there.
bool ReplaceSharedFileAtomically(const std::filesystem::path& path, const std::string& content) {
  return ReplaceFileAtomically(path, content);
}

namespace {

// LockFileEx on a file of its own: released when the handle closes, by a crash too.
class WindowsFileLock final : public FileLock {
 public:
  explicit WindowsFileLock(HANDLE file) : file_(file) {}
  ~WindowsFileLock() override { ::CloseHandle(file_); }
  WindowsFileLock(const WindowsFileLock&) = delete;
  WindowsFileLock& operator=(const WindowsFileLock&) = delete;

 private:
  HANDLE file_;
};

}  // namespace

std::unique_ptr<FileLock> FileLock::Take(const std::filesystem::path& lockFile) {
  ownRefusal = nullptr;
  HANDLE file =
      ::CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  OVERLAPPED whole{};
  if (!::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
    const DWORD why = ::GetLastError();
    ::CloseHandle(file);
    ::SetLastError(why);
    return nullptr;
  }
  return std::make_unique<WindowsFileLock>(file);
}

std::string LastFileErrorText() {
  if (ownRefusal != nullptr) return Tr(ownRefusal);
  return Win32Error(::GetLastError()).Text;
}

// Asked of the system rather than read from attributes: what refuses a standard user under
// Program Files is the folder's access list, which no attribute shows. A file is opened for
// writing and closed untouched; a folder is asked for a new file that vanishes on closing.
bool MayWrite(const std::filesystem::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  HANDLE probe = INVALID_HANDLE_VALUE;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    const std::filesystem::path name =
        path / (L".write-probe-" + std::to_wstring(::GetCurrentProcessId()));
    probe = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  } else {
    if (attributes & FILE_ATTRIBUTE_READONLY) return false;
    probe = ::CreateFileW(path.c_str(), GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  // A file that another program holds open is still ours to write, once it lets go.
  if (probe == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_SHARING_VIOLATION;
  ::CloseHandle(probe);
  return true;
}

std::filesystem::path ExecutableFolder() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return std::filesystem::current_path();
    if (length < name.size()) {
      name.resize(length);
      return std::filesystem::path(name).parent_path();
    }
    name.resize(name.size() * 2);
  }
}

namespace {

class Win32AppendFile final : public AppendOnlyFile {
 public:
  Win32AppendFile(HANDLE file, bool wasEmpty) : file_(file), wasEmpty_(wasEmpty) {}
  ~Win32AppendFile() override { ::CloseHandle(file_); }
  Win32AppendFile(const Win32AppendFile&) = delete;
  Win32AppendFile& operator=(const Win32AppendFile&) = delete;

  bool WasEmpty() const override { return wasEmpty_; }
  bool Append(const std::string& bytes) override {
    ownRefusal = nullptr;
    // Each write goes to the end as one piece (the offset that means "the end of the file");
    // one that did not all go (a full disk) is cut off again, so that no half record stays.
    const std::lock_guard lock(mutex_);
    LARGE_INTEGER before{};
    if (!::GetFileSizeEx(file_, &before)) return false;
    OVERLAPPED atEnd{};
    atEnd.Offset = 0xFFFFFFFFu;
    atEnd.OffsetHigh = 0xFFFFFFFFu;
    DWORD written = 0;
    if (::WriteFile(file_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, &atEnd) &&
        written == bytes.size() && ::FlushFileBuffers(file_)) {
      return true;
    }
    const DWORD why = written == bytes.size() ? ::GetLastError() : ERROR_DISK_FULL;
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile = before;
    ::SetFileInformationByHandle(file_, FileEndOfFileInfo, &end, sizeof end);
    ::SetLastError(why);
    return false;
  }

 private:
  std::mutex mutex_;
  HANDLE file_;
  bool wasEmpty_;
};

}  // namespace

std::unique_ptr<AppendOnlyFile> AppendOnlyFile::Open(const std::filesystem::path& path) {
  ownRefusal = nullptr;
  // Cutting a failed record back takes the right to write the file, not only to append.
  HANDLE file = OpenDiskFileForWriting(path, FILE_APPEND_DATA | FILE_WRITE_DATA, FILE_SHARE_READ,
                                       OPEN_ALWAYS);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  LARGE_INTEGER size{};
  const bool empty = ::GetFileSizeEx(file, &size) && size.QuadPart == 0;
  return std::make_unique<Win32AppendFile>(file, empty);
}

}  // namespace stripe
