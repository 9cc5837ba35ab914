// Layouts as xkeyboard-config defines them, applied to the keys the reader presses (HID
// usages); what each gives is what those layouts print on their keys.
#include "hosts/linux/xkb_layout.h"

#include "app/keyboard_layouts.h"
#include "core/system_layouts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/layout_adaptation.h"
#include "core/layout_catalogue.h"
#include "core/layout_names.h"
#include "core/sequence_meaning.h"
#include "tests/fakes/abnt2_accents.h"
#include "tests/fakes/temp_dir.h"

namespace stripe {
namespace {

constexpr std::uint8_t kNone = 0;

// xkeyboard-config's registry, read once for the tests as a run reads it once.
const LayoutRegistry& Registry() {
  static const LayoutRegistry registry = ReadLayoutRegistry();
  return registry;
}

// A layout by a name a user gives, resolved as stripectl and the windows resolve it.
std::unique_ptr<KeyboardLayout> OpenByName(const std::string& name, std::string& error) {
  static const KeyboardLayouts layouts = SystemLayouts(CurrentDesktopSession(), AsWritten);
  return layouts.Open(name, error);
}

struct Typed {
  const char* Layout;
  const char* Locale;
  std::vector<Keystroke> Keys;
  std::string Received;  // what the keys give, one after another
};

// Usages (HID usage tables): 0x08 E, 0x06 C, 0x0D J, 0x16 S, 0x22 5, 0x23 6, 0x2D -, 0x2E =,
// 0x2F [, 0x30 ], 0x33 ;, 0x34 ', 0x38 /.
const Typed kCases[] = {
    {"us", "C", {{kShift, 0x22}, {kNone, 0x33}, {kShift, 0x38}, {kNone, 0x34}}, "%;?'"},
    {"us", "C", {{kCtrl, 0x0D}, {kCtrl | kShift, 0x0D}}, "\n\n"},
    {"br", "C", {{kNone, 0x33}, {kShift, 0x38}, {kNone, 0x38}, {kNone, 0x30}}, "ç:;["},
    // ABNT2's Shift+6 is the dead diaeresis: it vanishes before S and merges with e.
    {"br", "C", {{kShift, 0x23}, {kShift, 0x16}, {kShift, 0x23}, {kNone, 0x08}}, "Së"},
    {"br", "C", {{kCtrl, 0x0D}}, "\n"},
    {"pt", "C", {{kNone, 0x33}, {kShift, 0x38}, {kNone, 0x2D}, {kNone, 0x2E}}, "ç_'«"},
    {"de",
     "C",
     {{kNone, 0x33}, {kNone, 0x34}, {kNone, 0x2F}, {kNone, 0x2D}, {kShift, 0x38}},
     "öäüß_"},
    {"fr", "C", {{kShift, 0x22}, {kNone, 0x33}, {kNone, 0x38}, {kNone, 0x30}}, "5m!$"},
    // The acute of us(intl) before c: 'ć' in general, 'ç' in Brazilian Portuguese.
    {"us(intl)", "C", {{kNone, 0x34}, {kNone, 0x08}, {kNone, 0x34}, {kNone, 0x06}}, "éć"},
    {"us(intl)", "pt_BR.UTF-8", {{kNone, 0x34}, {kNone, 0x06}}, "ç"},
};

TEST(XkbLayoutTest, GivesWhatTheLayoutsPrintOnTheirKeys) {
  for (const Typed& c : kCases) {
    std::string error;
    const auto layout = OpenXkbLayout(c.Layout, Registry(), c.Locale, error);
    ASSERT_TRUE(layout) << c.Layout << ": " << error;
    std::string received;
    for (const Keystroke& key : c.Keys) received += layout->Press(key).Text;
    EXPECT_EQ(received, c.Received) << c.Layout << " in " << c.Locale;
  }
}

// Root run with a user's environment (sudo -E): the user's own layout files, which the
// compiler would read with root's rights, are not read; the system's layouts are. The same
// user running it reads them, as xkbcommon does for everyone.
TEST(XkbLayoutTest, AnotherUsersLayoutFilesAreNotReadAsTheirs) {
  if (::geteuid() != 0) GTEST_SKIP() << "a home of another user's is made by root";
  testing::TempDir home;
  std::filesystem::create_directories(home.path() / ".xkb" / "symbols");
  // A "br" of the home's own, whose ; key types 'x'.
  testing::WriteFile(home.path() / ".xkb" / "symbols" / "br",
                     "default xkb_symbols \"abnt2\" { include \"us(basic)\" "
                     "key <AC10> { [ x, X ] }; };\n");
  // What the ; key of "br" types with HOME there, in a process of its own (libxkbcommon 1.5
  // keeps the paths it found in a user's folder for good, which the leak checker would
  // blame on this test).
  const auto semicolon = [&home] {
    const pid_t child = ::fork();
    if (child == 0) {
      ::setenv("HOME", home.path().c_str(), 1);
      std::string error;
      const auto layout = OpenXkbLayout("br", Registry(), "C", error);
      const std::string typed = layout ? layout->Press({kNone, 0x33}).Text : "";
      ::_exit(typed == "x" ? 1 : typed == "ç" ? 2 : 3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(semicolon(), 1) << "root's own home is read";
  ASSERT_EQ(::chown(home.path().c_str(), 65534, 65534), 0);
  EXPECT_EQ(semicolon(), 2) << "another user's home is not";
}

TEST(XkbLayoutTest, ADeadKeySaysItsAccentAndTheLayoutItsName) {
  std::string error;
  const auto layout = OpenXkbLayout("br", Registry(), "C", error);
  ASSERT_TRUE(layout) << error;
  EXPECT_EQ(layout->Name(), "br");
  const LayoutOutput dead = layout->Press({kShift, 0x23});
  EXPECT_TRUE(dead.Dead);
  EXPECT_EQ(dead.DeadText, "¨");
  EXPECT_EQ(dead.Text, "");
  layout->Reset();
  EXPECT_EQ(layout->Press({kNone, 0x08}).Text, "e");
}

// The names Windows gives the layouts both systems have open them here too, so that a file
// adapted on Windows names a layout this host can check.
TEST(XkbLayoutTest, WindowsNamesAndIdentifiersOpenTheSameLayouts) {
  for (const std::string name : {"Portuguese (Brazil ABNT2)", "00010416", "00000416", "br"}) {
    std::string error;
    const auto layout = OpenByName(name, error);
    ASSERT_TRUE(layout) << name << ": " << error;
    EXPECT_EQ(layout->Press({kNone, 0x33}).Text, "ç") << name;  // the US ';' key
  }
  std::string error;
  EXPECT_FALSE(OpenByName("Portuguese (Brazil ABNT3)", error));
  EXPECT_EQ(
      error.rfind("unknown keyboard layout: Portuguese (Brazil ABNT3) (names that work: br, ", 0),
      0u)
      << error;
}

TEST(XkbLayoutTest, AnUnknownLayoutIsRefused) {
  std::string error;
  EXPECT_FALSE(OpenXkbLayout("no-such-layout", Registry(), "C", error));
  EXPECT_EQ(error, "unknown keyboard layout: no-such-layout");
  EXPECT_FALSE(OpenXkbLayout("br(no-such-variant)", Registry(), "C", error));
}

// A name that is a path, to a file that compiles as a layout or to a FIFO that would block
// the compiler's read for good: refused before the compiler sees it, as a name xkeyboard-config
// does not list is.
TEST(XkbLayoutTest, ANameThatIsAPathIsRefusedWithoutOpeningIt) {
  testing::TempDir folder;
  testing::WriteFile(folder.path() / "planted",
                     "default xkb_symbols \"basic\" {\n  include \"us(basic)\"\n"
                     "  key <AC10> { [ x, X ] };\n};\n");
  ASSERT_EQ(mkfifo((folder.path() / "fifo").c_str(), 0600), 0);
  // From any of the compiler's folders (…/xkb/symbols) up to the root, and down again.
  const std::string up = "../../../../../../../..";
  for (const char* file : {"planted", "fifo"}) {
    const std::string name = up + (folder.path() / file).string();
    std::string error;
    EXPECT_FALSE(OpenXkbLayout(name, Registry(), "C", error)) << name;
    EXPECT_EQ(error, "unknown keyboard layout: " + name);
    EXPECT_FALSE(OpenByName(name, error)) << name;
  }
}

// An accent adapted to br types the same on Windows' ABNT2, which the Windows tests check
// against user32's table with the same cases: the dead key, then Space.
TEST(XkbLayoutTest, AnAccentIsAdaptedToBrAsWindowsTypesItToo) {
  std::string error;
  const auto br = OpenXkbLayout("br", Registry(), "pt_BR.UTF-8", error);
  ASSERT_TRUE(br) << error;
  for (const testing::Abnt2Accent& accent : testing::kAbnt2Accents) {
    const auto us = UsKeysOf(accent.Wanted);
    ASSERT_TRUE(us) << accent.Wanted;
    const LayoutAdaptation adapted = AdaptToLayout(testing::SeparatorWaitingFor(*us), *br);
    ASSERT_EQ(adapted.Parts.size(), 1u) << accent.Wanted;
    EXPECT_EQ(adapted.Parts[0].After, accent.Keys) << accent.Wanted;
    EXPECT_EQ(adapted.Parts[0].Received, accent.Wanted) << accent.Wanted;
  }
}

// The list offers each layout once, this computer's first, the rest in the order both systems
// offer them, by the names the desktop shows; a layout opens by any of them.
TEST(XkbLayoutTest, TheCatalogueShowsEachLayoutOnceByItsDescription) {
  const LayoutCatalogue catalogue = SystemLayouts(CurrentDesktopSession(), AsWritten).Catalogue();
  ASSERT_FALSE(catalogue.empty());
  EXPECT_TRUE(catalogue.front().Current);
  std::vector<std::string> recorded;
  for (const LayoutEntry& entry : catalogue) {
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), entry.Recorded), 0) << entry.Shown;
    recorded.push_back(entry.Recorded);
  }
  std::vector<std::string> expected{catalogue.front().Recorded};
  for (const OfferedLayout& offered : OfferedLayouts()) {
    if (offered.Xkb != expected.front()) expected.push_back(offered.Xkb);
  }
  EXPECT_EQ(recorded, expected);
  const LayoutEntry* us = FindLayout(catalogue, "us");
  ASSERT_NE(us, nullptr);
  if (!us->Current) {
    EXPECT_EQ(*us, (LayoutEntry{"English (US)", "us", "us", false}));
  }
  for (const char* shown : {"Portuguese (Brazil)", "portuguese (brazil)", "English (US)"}) {
    std::string error;
    const auto layout = OpenByName(shown, error);
    ASSERT_TRUE(layout) << shown << ": " << error;
    EXPECT_EQ(layout->RecordedName(), shown[0] == 'E' ? "us" : "br") << shown;
  }
}

// On a Brazilian desktop the list says what the desktop's settings say: xkeyboard-config's
// own translations.
TEST(XkbLayoutTest, ALayoutIsShownInTheDesktopsLanguage) {
  const std::string before = std::setlocale(LC_MESSAGES, nullptr);
  if (std::setlocale(LC_MESSAGES, "pt_BR.UTF-8") == nullptr) {
    GTEST_SKIP() << "no pt_BR.UTF-8 locale here";
  }
  const std::string portuguese = InDesktopLanguage("Portuguese (Brazil)");
  const std::string english = InDesktopLanguage("English (US)");
  const LayoutCatalogue catalogue = SystemLayouts(CurrentDesktopSession(), AsWritten).Catalogue();
  std::string error;
  const auto byShown = OpenByName("Inglês (EUA)", error);
  std::setlocale(LC_MESSAGES, before.c_str());
  EXPECT_EQ(portuguese, "Português (Brasil)");
  EXPECT_EQ(english, "Inglês (EUA)");
  const LayoutEntry* us = FindLayout(catalogue, "us");
  ASSERT_NE(us, nullptr);
  if (!us->Current) {
    EXPECT_EQ(us->Shown, "Inglês (EUA)");
  }
  ASSERT_TRUE(byShown) << error;
  EXPECT_EQ(byShown->RecordedName(), "us");
}

// A keymap as a compositor or an X server hands it out: compiled from the names, written out.
std::string KeymapText(const char* layouts, const char* variants, const char* options = "") {
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  const xkb_rule_names names{"evdev", "pc105", layouts, variants, options};
  xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
  std::string copy = text ? text : "";
  std::free(text);
  xkb_keymap_unref(keymap);
  xkb_context_unref(context);
  return copy;
}

// A keymap a compositor or an X server sends is complete, as xkbcommon writes one: one that
// names other files (the system's, or a FIFO that would block the compiler) is none. It does
// not compile, and the includes are never looked for.
TEST(XkbLayoutTest, AKeymapThatIncludesFilesIsRefused) {
  const std::string includes =
      "xkb_keymap {\n  xkb_keycodes { include \"evdev+aliases(qwerty)\" };\n"
      "  xkb_types { include \"complete\" };\n  xkb_compat { include \"complete\" };\n"
      "  xkb_symbols { include \"pc+br+inet(evdev)\" };\n};\n";
  std::string error;
  EXPECT_FALSE(OpenXkbKeymap(CompileWholeKeymap(includes), std::nullopt, LayoutOrigin::kCompositor,
                             Registry(), "C", error));
  EXPECT_EQ(error, "the compositor's keymap does not compile");
  EXPECT_TRUE(OpenXkbKeymap(CompileWholeKeymap(KeymapText("br", "")), std::nullopt,
                            LayoutOrigin::kCompositor, Registry(), "C", error))
      << error;
}

// A file adapted to the desktop's layout records it by its XKB name, which the other system
// and another desktop open too; a keymap whose layout has none keeps the keymap's name.
TEST(XkbLayoutTest, TheDesktopsLayoutIsRecordedByItsXkbName) {
  const struct {
    std::string Keymap;
    std::optional<unsigned> Active;
    std::string Name;
    std::string Recorded;
  } cases[] = {
      {KeymapText("br", ""), 0, "Portuguese (Brazil)", "br"},
      {KeymapText("us,br", ","), 1, "Portuguese (Brazil)", "br"},
      {KeymapText("us,br", ","), 0, "English (US)", "us"},
      {KeymapText("us,br", ","), std::nullopt, "English (US)", "us"},
      {KeymapText("de,br", ",nativo"), 1, "Portuguese (Brazil, Nativo)", "br(nativo)"},
      {KeymapText("br", "", "ctrl:swapcaps"), 0, "Portuguese (Brazil)", "br"},
      {KeymapText("us", "intl"), 0, "English (US, intl., with dead keys)", "us(intl)"},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(c.Keymap.empty());
    std::string error;
    const auto layout = OpenXkbKeymap(CompileWholeKeymap(c.Keymap), c.Active,
                                      LayoutOrigin::kCompositor, Registry(), "C", error);
    ASSERT_TRUE(layout) << error;
    EXPECT_EQ(layout->Name(), c.Name);
    EXPECT_EQ(layout->RecordedName(), c.Recorded) << c.Name;
  }
  // A layout of no xkeyboard-config's, as a hand-made keymap has it: nothing to record but
  // the keymap's own name.
  std::string custom = KeymapText("br", "");
  const std::string described = "=\"Portuguese (Brazil)\"";
  const auto at = custom.find(described);
  ASSERT_NE(at, std::string::npos);
  custom.replace(at, described.size(), "=\"Loja 7\"");
  std::string error;
  const auto layout = OpenXkbKeymap(CompileWholeKeymap(custom), 0, LayoutOrigin::kCompositor,
                                    Registry(), "C", error);
  ASSERT_TRUE(layout) << error;
  EXPECT_EQ(layout->Name(), "Loja 7");
  EXPECT_EQ(layout->RecordedName(), "Loja 7");
}

}  // namespace
}  // namespace stripe
