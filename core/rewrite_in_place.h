#pragma once

#include <cstdint>
#include <string_view>

// A file rewritten where it stands, for a folder that takes no new file beside it (a shared
// install whose folder only an administrator may write, whose file everyone may).
namespace stripe {

// An open file as the rewrite needs it; each host gives its own.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  // Writes all of bytes at offset; false when the system took less.
  virtual bool WriteAt(std::uint64_t offset, std::string_view bytes) = 0;
  virtual bool SetLength(std::uint64_t length) = 0;
  // On the disk, not only in the system's buffers.
  virtual bool Flush() = 0;
};

// Puts `next` in the place of `old`, the file's whole content. What needs new room on the
// disk is written first, past the old end, and taken back off when it does not fit: a full
// disk refuses the rewrite before any byte of the old text has changed. A write that fails
// later (the system's error, not the disk's room) has the old text written back. True only
// once the new text is whole and flushed.
bool RewriteInPlace(WritableFile& file, std::string_view old, std::string_view next);

}  // namespace stripe
