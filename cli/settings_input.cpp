#include "cli/settings_input.h"

#include <cerrno>
#include <istream>
#include <system_error>

#include "core/file_io.h"
#include "core/outside_text.h"
#include "core/path_text.h"
#include "core/settings_file.h"
#include "core/settings_location.h"
#include "core/system_texts.h"
#include "core/system_translation.h"
#include "core/unknown_key_names.h"

namespace stripe::cli {
namespace {

// What a window would put in a box, kept to be the command's failure.
class KeptFailure final : public Notifier {
 public:
  void ShowMessage(const std::string& text) override { Said = text; }
  void ShowError(const std::string& text) override { Said = text; }
  std::string Said;
};

// Settings from the bytes of `named` (as shown), with what is noted of them; the failure when
// an entry is bad, or when they are to be programmed and the bytes hold no settings.
Expected<SettingsFileContents> ParseSettingsInput(const std::string& named, std::string bytes,
                                                  SettingsUse use, Console& console) {
  try {
    bool holdsSettings = false;
    const StoredSettings stored = ParseSettingsFile(bytes, holdsSettings);
    // The windows read such a file as the defaults; but a command line is often given the
    // wrong file (an empty input, the HTML of a server's error page), and a reader programmed
    // from it would type nothing of use: shown, it is noted; programmed, it is refused.
    if (!holdsSettings) {
      if (use == SettingsUse::kProgrammed)
        return Failure{kExitFailed, NoSettingsMessage(named, Tr)};
      console.Err(NoSettingsMessage(named, Tr));
    }
    // Programmed as no key, as the windows program them, and noted: a slip in a file would
    // otherwise go unseen until a card types wrong.
    for (const std::string& line : UnknownKeyNames(stored.Slots, Tr)) console.Err(line);
    return SettingsFileContents{ToReaderSettings(stored), std::move(bytes)};
  } catch (const SettingsConversionError&) {
    return Failure{kExitFailed, kConversionErrorText};
  }
}

}  // namespace

Expected<SettingsFileContents> ReadSettingsFile(const FileSystem& files,
                                                const std::filesystem::path& path, SettingsUse use,
                                                Console& console) {
  KeptFailure notifier;
  std::optional<Expected<SettingsFileContents>> contents;
  WithSettingsFileAt(files, path, notifier, [&](const std::filesystem::path& file) {
    // The bytes are read once: the settings and anything said of the file (its digest in
    // the station's log) come from the same reading.
    contents = ParseSettingsInput(ShownPath(file), ReadSettingsBytes(files, file), use, console);
  });
  if (contents) return std::move(*contents);
  return Failure{kExitFailed, notifier.Said};
}

Expected<SettingsFileContents> ReadSettingsInput(Session& session, const std::string& file,
                                                 SettingsUse use) {
  if (file != "-") return ReadSettingsFile(session.Files, PathFromText(file), use, session.Output);
  std::istream& in = session.Context.In;
  std::string bytes;
  char chunk[1 << 14];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kLargestFileRead) {
      return Failure{kExitFailed,
                     SettingsReadError("-", std::generic_category().message(EFBIG)).what()};
    }
  }
  return ParseSettingsInput("-", std::move(bytes), use, session.Output);
}

Expected<ReaderSettings> SettingsOrPreset(Session& session, const std::string& file,
                                          const ReaderSettings& preset, SettingsUse use) {
  if (file.empty()) return preset;
  auto contents = ReadSettingsInput(session, file, use);
  if (!contents) return contents.Error();
  return contents->Settings;
}

}  // namespace stripe::cli
