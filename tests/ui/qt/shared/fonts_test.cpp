#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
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

// Here Liberation stands in for the Windows fonts the windows were drawn with; only the
// dialog font's stand-in is narrowed to the bitmap font's widths.
TEST(FontsTest, EachFontOfTheTablesAsThisSystemShowsIt) {
  struct Case {
    ControlFont which;
    QString family;
    int pixels;
    int stretch;
    bool fixedPitch;
  };
  const Case cases[] = {
      {ControlFont::Dialog, "Liberation Sans", 11, 92, false},
      {ControlFont::Emphasis, "Liberation Sans", 20, 100, false},
      {ControlFont::Fixed, "Liberation Mono", 13, 100, true},
  };
  for (const Case& c : cases) {
    const QFont font = FontOf(c.which);
    SCOPED_TRACE(static_cast<int>(c.which));
    EXPECT_EQ(QFontInfo(font).family(), c.family);
    EXPECT_EQ(font.pixelSize(), c.pixels);
    EXPECT_EQ(font.stretch(), c.stretch);
    EXPECT_EQ(QFontInfo(font).fixedPitch(), c.fixedPitch);
  }
  EXPECT_EQ(DialogFont(), FontOf(ControlFont::Dialog));
}

}  // namespace
}  // namespace stripe::qt
