#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/file_system.h"
#include "core/hid_host.h"

// What the programs here last wrote to each reader. A reader cannot be read back (its
// programming is output reports only), so this is all anyone can know of what it holds: "was
// programmed here with FILE (sha256) at TIME", never "holds".
namespace stripe {

struct ReaderRecord {
  std::string Key;      // RecordKey
  std::string Serial;   // its USB serial (a virtual reader's HID_UNIQ); empty for none
  std::string UsbPath;  // its USB port path, "1-3.4"; empty for none
  std::string Node;     // where it was programmed, "/dev/hidraw3"
  std::string File;     // the settings file's name, as shown
  std::string Sha256;   // of the file's bytes
  std::string Tag;      // the site file's [site] tag=, when it was the site file
  std::string Time;     // ISO 8601, local time with its offset
  std::string By;       // the command that programmed it: "sync", "program", "station"
  std::string Result;   // "programmed", or why not: "failed", "in use", "unplugged"

  friend bool operator==(const ReaderRecord&, const ReaderRecord&) = default;
};

// The key a reader is recorded by: its USB serial, else its USB port path; a virtual reader's
// serial is its HID_UNIQ. Empty for a reader known by neither.
std::string RecordKey(const UsbPlace& place);

struct ReaderRecords {
  std::vector<ReaderRecord> Readers;
  // The file was there and is no records (cut short, edited by hand): what it held is not
  // read, and the next record written replaces it.
  bool Damaged = false;

  // The record of a key; null for none.
  const ReaderRecord* Find(const std::string& key) const;
};

// The records at `path`: none where there is no file.
ReaderRecords ReadRecords(const FileSystem& files, const std::filesystem::path& path);

// Puts the record in the file, in place of the reader's last one, under the lock of the file
// (beside it, ".lock"), so that programs recording at once lose none of each other's records;
// the file is replaced whole, shared with the folder's group. False when it cannot be written:
// LastFileErrorText says why.
bool WriteRecord(const FileSystem& files, const std::filesystem::path& path,
                 const ReaderRecord& record);

}  // namespace stripe
