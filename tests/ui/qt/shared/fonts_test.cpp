#include <gtest/gtest.h>

#include <QFont>
#include <QStringList>

#include "ui/qt/shared/application.h"

namespace stripe::qt {
namespace {

// Liberation Sans is installed with the build's packages; the other names are on no system.
TEST(FontsTest, FirstFamilyTheSystemHasElseTheFirstNamed) {
  struct Case {
    QStringList families;
    QString chosen;
  };
  const Case cases[] = {
      {{"No Such Family", "Liberation Sans", "DejaVu Sans"}, "Liberation Sans"},
      {{"liberation sans"}, "liberation sans"},
      {{"No Such Family", "Nor This One"}, "No Such Family"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FontOfFirstFamily(c.families).family(), c.chosen)
        << c.families.join(", ").toStdString();
  }
}

TEST(FontsTest, DialogFontIsElevenPixelsNarrowed) {
  const QFont font = DialogFont();
  EXPECT_EQ(font.pixelSize(), 11);
  EXPECT_EQ(font.stretch(), 92);
}

}  // namespace
}  // namespace stripe::qt
