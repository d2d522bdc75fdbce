#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include "ui/japanese_font.h"

namespace dezuzo::test {
namespace {

// The windows' font list starts with the first of its fonts that is installed, named as the
// list names it, in every locale: in ja_JP.UTF-8 the installed fonts go by their Japanese names
// ("IPA Pゴシック" for IPAPGothic), and a font looked for by its other name must still be found.
// Where the windows' own font is missing, IPAPGothic stands first, not the fixed-pitch IPAGothic
// that some locales list before it.
TEST(JapaneseFont, StartsWithTheFirstInstalledFontOfItsListInEveryLocale) {
  if (QFontDatabase::hasFamily(QStringLiteral("ＭＳ Ｐゴシック")) ||
      !QFontDatabase::hasFamily(QStringLiteral("IPAPGothic"))) {
    GTEST_SKIP() << "needs IPAPGothic (fonts-ipafont-gothic) without the windows' own font";
  }
  for (const QFont& font : {JapaneseFont(9), JapaneseFont(15.75, true), JapaneseInputFont(15.75)}) {
    ASSERT_FALSE(font.families().isEmpty());
    EXPECT_EQ(font.families().first().toStdString(), "IPAPGothic");
    EXPECT_EQ(QFontInfo(font).family().toStdString(),
              QFontInfo(QFont(QStringLiteral("IPAPGothic"))).family().toStdString());
  }
  EXPECT_TRUE(JapaneseFontInstalled());
}

}  // namespace
}  // namespace dezuzo::test
