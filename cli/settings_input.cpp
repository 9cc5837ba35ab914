#include <cerrno>
#include <system_error>

#include "cli/commands.h"
#include "core/file_io.h"
#include "core/outside_text.h"
#include "core/path_text.h"
#include "core/settings_file.h"
#include "core/settings_location.h"
#include "core/system_files.h"
#include "core/system_texts.h"
#include "core/unknown_key_names.h"

namespace stripe::cli {
namespace {

// The command line's way of showing what a window would put in a box: a line on stderr.
class ConsoleNotifier final : public Notifier {
 public:
  explicit ConsoleNotifier(Console& console) : console_(console) {}
  void ShowMessage(const std::string& text) override { console_.Err(text); }
  void ShowError(const std::string& text) override { console_.Err(text); }

 private:
  Console& console_;
};

}  // namespace

namespace {

// Settings from the bytes of `named` (as shown), with what is said of them on stderr; nothing when
// an entry is bad (said too), or when they are to be programmed and the bytes hold no settings.
std::optional<SettingsFileContents> ParseSettingsInput(const std::string& named, std::string bytes,
                                                       SettingsUse use, Console& console,
                                                       Notifier& notifier) {
  try {
    bool holdsSettings = false;
    const StoredSettings stored = ParseSettingsFile(bytes, holdsSettings);
    // The windows read such a file as the defaults; but a command line is often given the
    // wrong file (an empty input, the HTML of a server's error page), and a reader programmed
    // from it would type nothing of use: shown, it is said; programmed, it is refused.
    if (!holdsSettings) {
      console.Err(NoSettingsMessage(named));
      if (use == SettingsUse::kProgrammed) return std::nullopt;
    }
    // Programmed as no key, as the windows program them, and said: a slip in a file would
    // otherwise go unseen until a card types wrong.
    for (const std::string& line : UnknownKeyNames(stored.Slots)) console.Err(line);
    return SettingsFileContents{ToReaderSettings(stored), std::move(bytes)};
  } catch (const SettingsConversionError&) {
    notifier.ShowError(kConversionErrorText);
    return std::nullopt;
  }
}

}  // namespace

std::optional<SettingsFileContents> ReadSettingsFile(const std::filesystem::path& path,
                                                     SettingsUse use, Console& console) {
  ConsoleNotifier notifier(console);
  const std::unique_ptr<FileSystem> files = MakeSystemFileSystem();
  std::optional<SettingsFileContents> contents;
  WithSettingsFileAt(*files, path, notifier, [&](const std::filesystem::path& file) {
    // The bytes are read once: the settings and anything said of the file (its digest in
    // the station's log) come from the same reading.
    contents = ParseSettingsInput(ShownPath(file), ReadSettingsBytes(*files, file), use, console,
                                  notifier);
  });
  return contents;
}

std::optional<SettingsFileContents> ReadSettingsInput(Session& session, const std::string& file,
                                                      SettingsUse use) {
  if (file != "-") return ReadSettingsFile(PathFromText(file), use, session.Output);
  std::string bytes;
  char chunk[1 << 14];
  while (session.Context.In.read(chunk, sizeof chunk) || session.Context.In.gcount() > 0) {
    bytes.append(chunk, static_cast<std::size_t>(session.Context.In.gcount()));
    if (bytes.size() > kLargestFileRead) {
      session.Output.Err(SettingsReadError("-", std::generic_category().message(EFBIG)).what());
      return std::nullopt;
    }
  }
  ConsoleNotifier notifier(session.Output);
  return ParseSettingsInput("-", std::move(bytes), use, session.Output, notifier);
}

}  // namespace stripe::cli
