// The catalog as Windows programs carry it, read from the same compiled bytes gettext reads.
#include "core/message_catalog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace stripe {
namespace {

// Binary mode keeps the bytes exact, as the format works by offsets. If the file cannot be opened
// the result is empty, and the checks in both tests stop there.
std::string CompiledCatalog() {
  std::ifstream mo(STRIPE_CATALOG_DIR "/pt_BR/LC_MESSAGES/cartavox-stripe.mo", std::ios::binary);
  std::ostringstream bytes;
  bytes << mo.rdbuf();
  return bytes.str();
}

TEST(MessageCatalogTest, TextsAndPluralsAsBrazilianPortugueseCountsThem) {
  const auto catalog = MessageCatalog::FromMo(CompiledCatalog());
  ASSERT_TRUE(catalog);
  EXPECT_EQ(catalog->Text("Show this help and exit"), "Mostra esta ajuda e sai");
  EXPECT_EQ(catalog->Text("{1} is a folder, not a file"), "{1} é uma pasta, não um arquivo");
  // Not in the catalog: as written.
  EXPECT_EQ(catalog->Text("Programação OK"), "Programação OK");
  // pt_BR counts 0 and 1 as one.
  const struct {
    unsigned long Count;
    const char* Said;
  } counts[] = {{0, "relatório de saída de {1} byte"},
                {1, "relatório de saída de {1} byte"},
                {2, "relatório de saída de {1} bytes"},
                {65, "relatório de saída de {1} bytes"}};
  // The count only chooses the form; {1} stays in the text for the caller to fill.
  for (const auto& c : counts) {
    EXPECT_EQ(catalog->Plural("output report {1} byte", "output report {1} bytes", c.Count), c.Said)
        << c.Count;
  }
  // A message the catalog lacks still follows its plural rule: 0 takes the singular, where English
  // would say "many {1}".
  EXPECT_EQ(catalog->Plural("one {1}", "many {1}", 1), "one {1}");
  EXPECT_EQ(catalog->Plural("one {1}", "many {1}", 0), "one {1}");
}

TEST(MessageCatalogTest, BytesThatAreNoWholeCatalogGiveNone) {
  const std::string whole = CompiledCatalog();
  // Makes sure the cuts below really shorten the catalog. The one at 40 bytes keeps the format's
  // 28-byte header but loses what its offsets point to.
  ASSERT_GT(whole.size(), 100u);
  for (const std::string& bytes :
       {std::string(), std::string("not a catalog at all, but long enough to be read"),
        whole.substr(0, 40), whole.substr(0, whole.size() / 2)}) {
    EXPECT_FALSE(MessageCatalog::FromMo(bytes)) << bytes.size();
  }
}

}  // namespace
}  // namespace stripe
