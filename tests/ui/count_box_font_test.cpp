#include <QContextMenuEvent>
#include <QFontInfo>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

#include "form_probe.h"
#include "ui/japanese_font.h"
#include "ui/main_window.h"

namespace dezuzo::test {
namespace {

bool Merges(const QFont& font) { return (font.styleStrategy() & QFont::NoFontMerging) == 0; }

QLineEdit* CountBox(const Form1& form) {
  return qobject_cast<QLineEdit*>(Control(form, QStringLiteral("Text1")));
}

// The box drawn once more with the input font set outright, as it was before the font waited
// for the first input.
QImage DrawnInInputFont(QLineEdit& box) {
  const QFont kept = box.font();
  box.setFont(JapaneseInputFont(15.75));
  const QImage drawn = box.grab().toImage();
  box.setFont(kept);
  return drawn;
}

// Until the user may put text into the count box, it writes the rules' digits in the window's
// font without looking in other fonts; every way of putting text in switches it to the input
// font first, so what the user types is drawn as it always was.
TEST(CountBoxFont, SwitchesToTheInputFontBeforeTheFirstInput) {
  struct Route {
    const char* name;
    std::function<void(QLineEdit&)> input;
    const char* text;
  };
  const Route routes[] = {
      {"keys", [](QLineEdit& box) { QTest::keyClicks(&box, QStringLiteral("Ab")); }, "Ab"},
      {"input method",
       [](QLineEdit& box) {
         QInputMethodEvent commit;
         commit.setCommitString(QStringLiteral("漢字"));
         QCoreApplication::sendEvent(&box, &commit);
       },
       "漢字"},
      {"context menu",
       [](QLineEdit& box) {
         // The menu Qt opens is closed again at once; opening it is what counts.
         QTimer::singleShot(0, [] {
           if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
         });
         QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                box.mapToGlobal(QPoint(2, 2)));
         QCoreApplication::sendEvent(&box, &open);
       },
       ""},
      {"middle button", [](QLineEdit& box) { QTest::mouseClick(&box, Qt::MiddleButton); }, ""},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    Form1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QLineEdit* box = CountBox(form);
    ASSERT_NE(box, nullptr);
    form.ShowTurnFlips(3);
    EXPECT_FALSE(Merges(box->font())) << "the rules' digits alone";

    box->clear();
    route.input(*box);
    EXPECT_TRUE(Merges(box->font()));
    EXPECT_EQ(box->font(), JapaneseInputFont(15.75));
    EXPECT_EQ(box->text(), QString::fromUtf8(route.text));

    form.ShowTurnFlips(0);
    EXPECT_TRUE(Merges(box->font())) << "the input font stays";
  }
}

// The digits the rules write look the same in either font: switching late changes no pixel.
TEST(CountBoxFont, DigitsLookTheSameBeforeTheSwitch) {
  // A caret that does not blink, so both drawings show it.
  const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
  QGuiApplication::styleHints()->setCursorFlashTime(0);
  Form1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QLineEdit* box = CountBox(form);
  ASSERT_NE(box, nullptr);
  for (const std::int16_t flips : {0, 1, 2, 3}) {
    SCOPED_TRACE(flips);
    form.ShowTurnFlips(flips);
    EXPECT_EQ(QFontInfo(box->font()).family(), QFontInfo(JapaneseFont(15.75)).family());
    EXPECT_FALSE(Merges(box->font()));
    EXPECT_EQ(box->grab().toImage(), DrawnInInputFont(*box));
  }
  QGuiApplication::styleHints()->setCursorFlashTime(flashTime);
}

}  // namespace
}  // namespace dezuzo::test
