// A layout by a user's name is resolved once, from what the system lists: the desktop is asked
// only for the layout the user types on, once for the catalogue and the opening that follows.
#include "app/keyboard_layouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fakes/fake_layout.h"

namespace stripe::testing {
namespace {

// A system that knows "br" (offered as both systems offer it) and, by its name alone, "de"; it
// counts what it is asked and records the keys it opens.
class CountingBook final : public SystemLayoutBook {
 public:
  const LayoutCatalogue& Known() override {
    ++knownReads;
    return known_;
  }
  CurrentLayout OpenCurrent(std::string&) override {
    ++desktopReads;
    return {{"Português (Brasil)", "", "br", true}, std::make_unique<FakeLayout>(AbntLayout())};
  }
  std::unique_ptr<KeyboardLayout> Open(const std::string& key, std::string& error) override {
    opened.push_back(key);
    if (key.empty()) {
      ++desktopReads;
      return std::make_unique<FakeLayout>(AbntLayout());
    }
    if (key == "br" || key == "de") return std::make_unique<FakeLayout>(AbntLayout());
    error = "cannot open " + key;
    return nullptr;
  }

  int knownReads = 0;
  int desktopReads = 0;
  std::vector<std::string> opened;

 private:
  LayoutCatalogue known_{{"Portuguese (Brazil)", "br", "br"},
                         {"English (US)", "us", "us"},
                         {"German", "de", "de", false, false}};
};

struct Book {
  Book() {
    auto owned = std::make_unique<CountingBook>();
    book = owned.get();
    layouts = LayoutsOf(std::move(owned), {}, AsWritten);
  }
  CountingBook* book;
  KeyboardLayouts layouts;
};

TEST(KeyboardLayoutsTest, TheCataloguesReadingOfTheDesktopOpensItsFirstEntry) {
  Book system;
  const LayoutCatalogue listed = system.layouts.Catalogue();
  // Listed once each, the current first; "de" opens by its name but is not offered.
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0], (LayoutEntry{"Português (Brasil)", "", "br", true}));
  EXPECT_EQ(listed[1], (LayoutEntry{"English (US)", "us", "us"}));
  std::string error;
  EXPECT_TRUE(system.layouts.Open("", error));
  EXPECT_EQ(system.book->desktopReads, 1);
  EXPECT_TRUE(system.book->opened.empty());
  // Once taken, the next opening of it asks the desktop again: the user may have switched.
  EXPECT_TRUE(system.layouts.Open("", error));
  EXPECT_EQ(system.book->desktopReads, 2);
}

TEST(KeyboardLayoutsTest, ANameOpensByTheKeyOfWhatItStandsFor) {
  Book system;
  const struct {
    const char* Name;
    const char* Key;
  } cases[] = {
      {"br", "br"},
      {"Portuguese (Brazil)", "br"},
      {"PORTUGUESE (BRAZIL)", "br"},
      {"Portuguese (Brazil ABNT2)", "br"},  // Windows' name of a layout both systems have
      {"00010416", "br"},                   // and its identifier
      {"german", "de"},
      {"br,de", "br,de"},
  };
  for (const auto& c : cases) {
    std::string error;
    system.layouts.Open(c.Name, error);
    ASSERT_FALSE(system.book->opened.empty()) << c.Name;
    EXPECT_EQ(system.book->opened.back(), c.Key) << c.Name;
  }
  EXPECT_EQ(system.book->desktopReads, 0);
}

TEST(KeyboardLayoutsTest, AnUnknownNameIsRefusedWithoutAskingTheDesktop) {
  Book system;
  for (const char* name : {"xx", "../../etc/passwd", "br,xx", "br(nativo)"}) {
    std::string error;
    EXPECT_FALSE(system.layouts.Open(name, error)) << name;
    EXPECT_EQ(error.rfind(std::string("unknown keyboard layout: ") + name +
                              " (names that work: br, us, another",
                          0),
              0u)
        << error;
  }
  EXPECT_EQ(system.book->desktopReads, 0);
  EXPECT_TRUE(system.book->opened.empty());
}

}  // namespace
}  // namespace stripe::testing
