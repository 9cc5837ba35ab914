/*
 * Keeps the last programming of each reader in one JSON file. Reading turns the file into records
 * and flags what it could not use; writing takes a lock, reads the file again, swaps in the new
 * record and replaces the whole file. One table of field names drives both directions, so a field
 * added there is both read and written.
 */
#include "app/reader_records.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/file_io.h"

namespace stripe {
namespace {

// The records' own format, which changes only when a key changes meaning or goes.
constexpr int kRecordsVersion = 1;

// The fields as the file names them, in the order it holds them.
const std::vector<std::pair<const char*, std::string ReaderRecord::*>>& Fields() {
  static const std::vector<std::pair<const char*, std::string ReaderRecord::*>> fields{
      {"key", &ReaderRecord::Key},
      {"serial", &ReaderRecord::Serial},
      {"usb_path", &ReaderRecord::UsbPath},
      {"node", &ReaderRecord::Node},
      {"settings_file", &ReaderRecord::File},
      {"settings_sha256", &ReaderRecord::Sha256},
      {"tag", &ReaderRecord::Tag},
      {"time", &ReaderRecord::Time},
      {"by", &ReaderRecord::By},
      {"result", &ReaderRecord::Result}};
  return fields;
}

// A missing field stays empty and an unknown name is ignored, so files with fewer or more fields
// still read. A field that is not a string, or an empty key, rejects the whole entry.
std::optional<ReaderRecord> RecordOf(const nlohmann::json& entry) {
  if (!entry.is_object()) return std::nullopt;
  ReaderRecord record;
  for (const auto& [name, field] : Fields()) {
    const auto value = entry.find(name);
    if (value == entry.end()) continue;
    if (!value->is_string()) return std::nullopt;
    record.*field = value->get<std::string>();
  }
  if (record.Key.empty()) return std::nullopt;
  return record;
}

std::string RecordsText(const ReaderRecords& records) {
  // The ordered kind of JSON keeps fields as inserted; the plain kind would sort them by name.
  nlohmann::ordered_json readers = nlohmann::ordered_json::array();
  for (const ReaderRecord& record : records.Readers) {
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    for (const auto& [name, field] : Fields()) entry[name] = record.*field;
    readers.push_back(entry);
  }
  // Every field was made shown text, valid UTF-8; a byte that is not would be replaced, never
  // throw in the middle of a programming.
  const nlohmann::ordered_json file{{"version", kRecordsVersion}, {"readers", readers}};
  return file.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace

// The prefix keeps a serial and a port path with the same text apart: no serial and path "1-3.4"
// give "usb:1-3.4".
std::string RecordKey(const UsbPlace& place) {
  if (!place.Serial.empty()) return "serial:" + place.Serial;
  if (!place.Path.empty()) return "usb:" + place.Path;
  return {};
}

// The pointer leads into Readers, so it holds only until that vector changes.
const ReaderRecord* ReaderRecords::Find(const std::string& key) const {
  const auto found = std::find_if(Readers.begin(), Readers.end(),
                                  [&](const ReaderRecord& record) { return record.Key == key; });
  return found == Readers.end() ? nullptr : &*found;
}

ReaderRecords ReadRecords(const FileSystem& files, const std::filesystem::path& path) {
  ReaderRecords records;
  if (files.Kind(path) == PathKind::None) return records;
  const auto text = files.Read(path);
  // With exceptions turned off, bad JSON parses to a discarded value, as does a failed read;
  // neither is an object, so both end as Damaged below.
  const nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false)
                                   : nlohmann::json(nlohmann::json::value_t::discarded);
  const auto readers = json.is_object() ? json.find("readers") : json.end();
  if (!json.is_object() || readers == json.end() || !readers->is_array()) {
    records.Damaged = true;
    return records;
  }
  for (const nlohmann::json& entry : *readers) {
    if (auto record = RecordOf(entry)) {
      records.Readers.push_back(std::move(*record));
    } else {
      // One bad entry marks the file damaged, yet the good ones around it are kept.
      records.Damaged = true;
    }
  }
  return records;
}

bool WriteRecord(const FileSystem& files, const std::filesystem::path& path,
                 const ReaderRecord& record) {
  auto lockFile = path;
  lockFile += ".lock";
  // Taken before reading and held until the function returns: two programs that both read first
  // would each write back a list without the other's record.
  const auto lock = FileLock::Take(lockFile);
  if (!lock) return false;
  ReaderRecords records = ReadRecords(files, path);
  // Removing before appending leaves one record per key, the newest last.
  std::erase_if(records.Readers, [&](const ReaderRecord& each) { return each.Key == record.Key; });
  records.Readers.push_back(record);
  return ReplaceSharedFileAtomically(path, RecordsText(records));
}

}  // namespace stripe
