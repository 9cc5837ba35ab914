// stripectl speaks one language per line: in pt_BR every line is Portuguese, the system's
// reasons too; in any other locale its own lines are English, and the product's words stay
// as the windows say them, on lines of their own. The words of each language are the
// catalog's: an English word is one of its English texts that no translation has, a
// Portuguese word one of its translations that no English text has.
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>

#include "core/system_translation.h"
#include "tests/cli/cli_fixture.h"
#include "tests/fakes/fake_watcher.h"

namespace stripe {
namespace {

// The catalog's texts: its English (msgid, msgid_plural) and its Portuguese (msgstr), and
// each entry's, in the order of the file.
struct Catalog {
  std::vector<std::string> English;
  std::vector<std::string> Portuguese;
  std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> Entries;
};

std::string Unquoted(const std::string& quoted) {
  std::string text;
  for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
    if (quoted[i] == '\\' && i + 2 < quoted.size()) {
      ++i;
      text += quoted[i] == 'n' ? '\n' : quoted[i];
      continue;
    }
    text += quoted[i];
  }
  return text;
}

Catalog ReadCatalog() {
  Catalog catalog;
  std::ifstream po(STRIPE_SOURCE_DIR "/po/pt_BR.po");
  std::string line;
  std::vector<std::string>* into = nullptr;
  const std::regex entry(R"(^(msgid|msgid_plural|msgstr(\[\d\])?) (".*")$)");
  while (std::getline(po, line)) {
    std::smatch parts;
    if (std::regex_match(line, parts, entry)) {
      const bool english = parts[1].str().rfind("msgid", 0) == 0;
      if (parts[1] == "msgid") catalog.Entries.emplace_back();
      into = english ? &catalog.Entries.back().first : &catalog.Entries.back().second;
      into->push_back(Unquoted(parts[3]));
    } else if (into && !line.empty() && line[0] == '"') {
      into->back() += Unquoted(line);
    } else {
      into = nullptr;
    }
  }
  for (const auto& [english, portuguese] : catalog.Entries) {
    catalog.English.insert(catalog.English.end(), english.begin(), english.end());
    catalog.Portuguese.insert(catalog.Portuguese.end(), portuguese.begin(), portuguese.end());
  }
  return catalog;
}

// Words of three letters or more, in lower case; an accented letter is a letter.
std::set<std::string> Words(const std::string& text) {
  std::set<std::string> words;
  std::string word;
  const auto end = [&] {
    if (word.size() >= 3) words.insert(word);
    word.clear();
  };
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalpha(byte) || byte >= 0x80) {
      word += static_cast<char>(std::tolower(byte));
    } else {
      end();
    }
  }
  end();
  return words;
}

std::set<std::string> Only(const std::vector<std::string>& these,
                           const std::vector<std::string>& notThose) {
  std::set<std::string> others;
  for (const std::string& text : notThose) others.merge(Words(text));
  std::set<std::string> only;
  for (const std::string& text : these) {
    for (const std::string& word : Words(text)) {
      if (!others.count(word)) only.insert(word);
    }
  }
  return only;
}

// The command line's own names are the same in every language: options, and the commands
// where the help lists them and a usage names them; and paths are the user's.
std::string WithoutNames(const std::string& line) {
  static const std::regex kNames(
      R"(--[a-z][a-z-]*|stripectl [a-z]+|^  [a-z]+  |/[^ ]*|\b(list|reports|program|test|preview|adapt|station)\b)");
  return std::regex_replace(line, kNames, " ");
}

std::string FirstOf(const std::set<std::string>& words, const std::string& line) {
  for (const std::string& word : Words(WithoutNames(line))) {
    if (words.count(word)) return word;
  }
  return {};
}

// The locale the program starts in, as a user's session gives it.
void StartIn(const char* locale) {
  ::unsetenv("LANGUAGE");
  ::setenv("LC_ALL", locale, 1);
  StartTranslation();
}

class LanguageTest : public StripectlTest {
 protected:
  void SetUp() override {
    tree.Add({"hidraw0", kOtherUevent, testing::DescriptorWithOutputLength(8)});
    AddReader(tree, "hidraw1", "hidraw2", "1-2", 8, "event1");
    AddReader(tree, "hidraw3", "hidraw4", "1-3", 8, "event3", NodeKind::kDevFull);
    tree.Add({"hidraw5", kReaderUevent, testing::DescriptorWithOutputLength(0)});
    file = SettingsFile(testing::WorkedExampleFile());
    script->StopWhenDrained = &stop;
    makeWatcher = [this] { return std::make_unique<testing::FakeWatcher>(script); };
  }
  void TearDown() override { StartIn("C.UTF-8"); }

  // Every line that every command prints, out and err, of a run through the commands: their
  // results, their failures and their help.
  std::vector<std::string> EveryLine() {
    const std::string folderGiven = folder.path().string();
    const std::string nowhere = (folder.path() / "xyz" / "x.ini").string();
    const std::string card = ";4111111111111111=25121010000012300000?";
    const std::vector<std::pair<std::vector<std::string>, std::string>> runs = {
        {{"--help"}, ""},
        {{"list"}, ""},
        {{"reports", file}, ""},
        {{"program", file, "--all"}, ""},
        {{"test", "track2", "--stdin"}, card + "\n" + kTrack2 + "\n"},
        {{"preview", "--layout", "fr"}, ""},
        {{"preview", "--layout", "br", "--card", "%B41^SILVA/JOAO^2512?;41=2512?"}, ""},
        {{"adapt", "--layout", "br"}, ""},
        {{"adapt", file, "--layout", "fr", "--output", nowhere}, ""},
        {{"station", file, "--once", "--test", "track2"}, ""},
        {{"bogus"}, ""},
        {{"reports", file, "--length", "2"}, ""},
        {{"reports"}, ""},
        {{"program", folderGiven}, ""},
        {{"program", file, "--all", "--device", "x"}, ""},
        {{"preview", "--card", "xyz"}, ""},
        {{"preview", "--layout", "xyz"}, ""},
        {{"test", "track3"}, ""},
    };
    std::vector<std::string> lines;
    for (const std::string command :
         {"list", "reports", "program", "test", "preview", "adapt", "station"}) {
      std::istringstream help(Stripectl({command, "--help"}).Out);
      for (std::string line; std::getline(help, line);) lines.push_back(line);
    }
    for (const auto& [args, input] : runs) {
      const Ran ran = Stripectl(args, input);
      for (const std::string* stream : {&ran.Out, &ran.Err}) {
        std::istringstream text(*stream);
        for (std::string line; std::getline(text, line);) lines.push_back(line);
      }
    }
    return lines;
  }

  std::string file;
  std::shared_ptr<testing::FakeWatcher::Script> script =
      std::make_shared<testing::FakeWatcher::Script>();
};

// Every text has its translation, and each translation the text's placeholders, each once as
// the text has it: a value would otherwise go missing from what is said.
TEST(CatalogTest, EveryTranslationKeepsItsPlaceholders) {
  const Catalog catalog = ReadCatalog();
  const std::regex placeholder(R"(\{[1-9]\})");
  const auto placeholders = [&](const std::string& text) {
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
         it != std::sregex_iterator(); ++it) {
      found.insert(it->str());
    }
    return found;
  };
  for (const auto& [english, portuguese] : catalog.Entries) {
    if (english.front().empty()) continue;  // the header
    ASSERT_EQ(portuguese.size(), english.size()) << english.front();
    for (std::size_t i = 0; i < english.size(); ++i) {
      EXPECT_FALSE(portuguese[i].empty()) << english[i];
      EXPECT_EQ(placeholders(portuguese[i]), placeholders(english[i])) << english[i];
    }
  }
}

TEST_F(LanguageTest, InBrazilianPortugueseEveryLineIsPortuguese) {
  const Catalog catalog = ReadCatalog();
  ASSERT_GT(catalog.English.size(), 100u);
  const std::set<std::string> english = Only(catalog.English, catalog.Portuguese);
  StartIn("pt_BR.UTF-8");
  ASSERT_STREQ(std::setlocale(LC_MESSAGES, nullptr), "pt_BR.UTF-8")
      << "the locale pt_BR.UTF-8 is not generated here";
  const auto lines = EveryLine();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Uso: stripectl [OPÇÕES] COMANDO"), lines.end());
  for (const std::string& line : lines) {
    EXPECT_EQ(FirstOf(english, line), "") << line;
  }
}

TEST_F(LanguageTest, ElsewhereTheLinesAreEnglishAndNoneMixesTheTwo) {
  const Catalog catalog = ReadCatalog();
  const std::set<std::string> english = Only(catalog.English, catalog.Portuguese);
  const std::set<std::string> portuguese = Only(catalog.Portuguese, catalog.English);
  for (const char* locale : {"C", "C.UTF-8"}) {
    StartIn(locale);
    const auto lines = EveryLine();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Usage: stripectl [OPTIONS] COMMAND"),
              lines.end());
    for (const std::string& line : lines) {
      const std::string englishWord = FirstOf(english, line);
      const std::string portugueseWord = FirstOf(portuguese, line);
      EXPECT_TRUE(englishWord.empty() || portugueseWord.empty())
          << locale << ": \"" << englishWord << "\" and \"" << portugueseWord << "\" in " << line;
    }
  }
}

}  // namespace
}  // namespace stripe
