#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRawFont>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "form_probe.h"
#include "game/messages.h"
#include "ui/about_dialog.h"
#include "ui/main_window.h"

namespace dezuzo::test {
namespace {

QString ShownText(const QWidget* control) {
  if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (auto* frame = qobject_cast<const QGroupBox*>(control)) return frame->title();
  return QString();
}

// Every control of both windows: its container, place and size in pixels, its font in points
// and in pixels at 96 dpi (0: the control sets no font of its own and shows the window's) and
// what it shows at start.
struct ControlRow {
  const char* window;
  const char* name;
  const char* container;
  QRect place;
  qreal fontPoints;
  int fontPixels;
  bool bold;
  bool italic;
  Qt::Alignment alignment;  // of the labels' text; 0 where it does not apply
  const char* text;
};

const ControlRow kControls[] = {
    {"Form1", "Frame1", "clientArea", {8, 8, 353, 81}, 0, 0, false, false, {}, "DEZuzo"},
    {"Form1", "Label2", "Frame1", {8, 32, 49, 25}, 15.75, 21, true, false, Qt::AlignLeft, "先手"},
    {"Form1",
     "Label1",
     "Frame1",
     {64, 32, 153, 25},
     14.25,
     19,
     true,
     false,
     Qt::AlignHCenter,
     "ひっくり返した数"},
    {"Form1", "Text1", "clientArea", {224, 32, 33, 33}, 15.75, 21, false, false, {}, ""},
    {"Form1", "Command1", "clientArea", {272, 32, 81, 33}, 0, 0, false, false, {}, "次の人へ"},
    {"Form1", "Image1_0", "clientArea", {16, 104, 64, 64}, 0, 0, false, false, {}, ""},
    {"Form1", "Image1_1", "clientArea", {104, 104, 64, 64}, 0, 0, false, false, {}, ""},
    {"Form1", "Image1_2", "clientArea", {184, 104, 64, 64}, 0, 0, false, false, {}, ""},
    {"Form1", "Image1_3", "clientArea", {280, 104, 64, 64}, 0, 0, false, false, {}, ""},
    {"Form1", "Image1_4", "clientArea", {16, 192, 64, 64}, 0, 0, false, false, {}, ""},
    {"Form1", "Image1_5", "clientArea", {104, 192, 64, 64}, 0, 0, false, false, {}, ""},
    {"Form1", "Image1_6", "clientArea", {192, 192, 64, 64}, 0, 0, false, false, {}, ""},
    {"Form1", "Image1_7", "clientArea", {280, 192, 64, 64}, 0, 0, false, false, {}, ""},
    {"Form1", "Image1_8", "clientArea", {16, 280, 64, 64}, 0, 0, false, false, {}, ""},
    {"Form1", "Image1_9", "clientArea", {104, 280, 64, 64}, 0, 0, false, false, {}, ""},
    {"Form1", "Image1_10", "clientArea", {192, 280, 64, 64}, 0, 0, false, false, {}, ""},
    {"Form1", "Image3_11", "clientArea", {280, 288, 64, 53}, 0, 0, false, false, {}, ""},
    {"Form1", "Image2", "clientArea", {376, 128, 64, 64}, 0, 0, false, false, {}, ""},
    {"FrmVer",
     "lblTitle",
     "FrmVer",
     {16, 16, 208, 33},
     14.25,
     19,
     true,
     true,
     Qt::AlignHCenter,
     "DezuzoVer 0.4"},
    {"FrmVer",
     "lblMessage",
     "FrmVer",
     {16, 64, 208, 33},
     9.75,
     13,
     false,
     false,
     Qt::AlignHCenter,
     "このソフトはフリーウェアです。\r© 2026 DEZuzo developers"},
};

// The windows themselves: caption, client size and the pixel size of their own font, which
// serves every control that sets none.
struct WindowRow {
  const char* name;
  const char* caption;
  QSize client;
  qreal fontPoints;
  int fontPixels;
};

const WindowRow kWindows[] = {
    {"Form1", "DEZuzo", {369, 374}, 9, 12},
    {"FrmVer", "DEZuzoのバージョン情報", {238, 110}, 9.75, 13},
};

class WindowLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
    about_ = OpenAboutDialog();
    ASSERT_NE(about_, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about_));
  }
  void TearDown() override { CloseAboutDialogs(); }

  QWidget* Window(const char* name) {
    return QLatin1String(name) == QLatin1String("Form1") ? static_cast<QWidget*>(&form_)
                                                         : about_.data();
  }

  Form1 form_;
  QPointer<FrmVer> about_;
};

// The name an installed font goes by here, which depends on the locale (IPAPGothic is
// "IPA Pゴシック" in Japanese); empty where it is not installed.
QString InstalledName(const QString& family) {
  return QFontDatabase::hasFamily(family) ? QFontInfo(QFont(family)).family() : QString();
}

// The fonts a window may show: the window's own font, else its metric-compatible stand-in.
bool IsWindowFont(const QFont& font) {
  const QString family = QFontInfo(font).family();
  return !family.isEmpty() && (family == InstalledName(QStringLiteral("ＭＳ Ｐゴシック")) ||
                               family == InstalledName(QStringLiteral("IPAPGothic")));
}

// Whether Qt stops at the font itself for characters it lacks, which a complete font allows
// and which spares the start a search through the other fonts.
bool DoesNotMerge(const QFont& font) { return (font.styleStrategy() & QFont::NoFontMerging) != 0; }

TEST_F(WindowLayout, WindowsHaveTheirCaptionClientSizeFontAndIcon) {
  for (const WindowRow& row : kWindows) {
    SCOPED_TRACE(row.name);
    QWidget* window = Window(row.name);
    EXPECT_EQ(window->objectName(), QLatin1String(row.name));
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(row.caption));
    EXPECT_FALSE(window->windowIcon().isNull());
    const QWidget* client =
        window == &form_ ? form_.centralWidget() : static_cast<const QWidget*>(window);
    EXPECT_EQ(client->size(), row.client);
    EXPECT_EQ(window->font().pointSizeF(), row.fontPoints);
    EXPECT_EQ(QFontInfo(window->font()).pixelSize(), row.fontPixels);
    EXPECT_TRUE(IsWindowFont(window->font())) << QFontInfo(window->font()).family().toStdString();
    EXPECT_TRUE(DoesNotMerge(window->font()));
    EXPECT_FALSE(window->font().bold());
    EXPECT_FALSE(window->font().italic());
  }
  EXPECT_EQ(form_.centralWidget()->geometry().top(), form_.menuBar()->geometry().bottom() + 1)
      << "the client area starts below the menu bar";
}

TEST_F(WindowLayout, EveryControlHasItsPlaceSizeFontAndText) {
  for (const ControlRow& row : kControls) {
    SCOPED_TRACE(row.name);
    QWidget* window = Window(row.window);
    QWidget* control = Control(*window, QLatin1String(row.name));
    ASSERT_NE(control, nullptr);
    ASSERT_NE(control->parentWidget(), nullptr);
    EXPECT_EQ(control->parentWidget()->objectName(), QLatin1String(row.container));
    EXPECT_EQ(control->geometry(), row.place);
    EXPECT_TRUE(control->isVisible());
    EXPECT_TRUE(control->isEnabled());
    EXPECT_EQ(ShownText(control), QString::fromUtf8(row.text));

    const QFont font = control->font();
    const bool own = row.fontPixels != 0;
    EXPECT_EQ(font.pointSizeF(), own ? row.fontPoints : window->font().pointSizeF());
    EXPECT_EQ(QFontInfo(font).pixelSize(),
              own ? row.fontPixels : QFontInfo(window->font()).pixelSize());
    EXPECT_EQ(font.bold(), row.bold);
    EXPECT_EQ(font.italic(), row.italic);
    EXPECT_TRUE(IsWindowFont(font)) << QFontInfo(font).family().toStdString();
    // The windows' own font first where it is installed; the first font is always installed,
    // so Qt never searches for a substitute of a missing one.
    ASSERT_FALSE(font.families().isEmpty());
    EXPECT_TRUE(QFontDatabase::hasFamily(font.families().first()));
    if (QFontDatabase::hasFamily(QStringLiteral("ＭＳ Ｐゴシック"))) {
      EXPECT_EQ(font.families().first(), QStringLiteral("ＭＳ Ｐゴシック"));
    }
    // The count box, which the user types into, may take characters from other fonts.
    if (QLatin1String(row.name) != QLatin1String("Text1")) {
      EXPECT_TRUE(DoesNotMerge(font));
    }

    if (auto* label = qobject_cast<QLabel*>(control)) {
      EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, row.alignment);
      EXPECT_FALSE(label->wordWrap());
      EXPECT_TRUE(label->autoFillBackground()) << "labels draw on an opaque background";
      EXPECT_EQ(label->frameShape(), QFrame::NoFrame);
    }
  }
}

TEST_F(WindowLayout, NothingMovesOrScalesWhenTheWindowIsResized) {
  const QSize sizes[] = {{600, 500}, {200, 150}, {440 + 1, 374 + 40}};
  for (const QSize& size : sizes) {
    form_.resize(size);
    QCoreApplication::processEvents();
    for (const ControlRow& row : kControls) {
      if (QLatin1String(row.window) != QLatin1String("Form1")) continue;
      SCOPED_TRACE(row.name);
      EXPECT_EQ(Control(form_, QLatin1String(row.name))->geometry(), row.place);
    }
  }
}

// The labels paint the button-face colour behind their text, and the frame around them is that
// colour inside as well: no lighter patches behind the labels. The frame's lines still show.
TEST_F(WindowLayout, TheStatusAreaIsOneButtonFaceColourBehindItsLabels) {
  auto* frame1 = qobject_cast<QGroupBox*>(Control(form_, QStringLiteral("Frame1")));
  ASSERT_NE(frame1, nullptr);
  const QColor background = form_.palette().color(QPalette::Window);
  const QImage shown = frame1->grab().toImage();
  for (const char* name : {"Label2", "Label1"}) {
    const QRect label = Control(form_, QLatin1String(name))->geometry();
    EXPECT_EQ(QColor(shown.pixel(label.bottomLeft())), background) << name << "'s background";
  }
  // The inside between, above, below and right of the labels, up to the frame's lines.
  const QRect inside = QRect(4, 24, 345, 53);
  QList<QRect> labels;
  for (const char* name : {"Label2", "Label1"}) {
    labels.append(Control(form_, QLatin1String(name))->geometry());
  }
  int insidePixels = 0;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QPoint point(x, y);
      if (std::any_of(labels.begin(), labels.end(),
                      [&](const QRect& label) { return label.contains(point); })) {
        continue;
      }
      ++insidePixels;
      ASSERT_EQ(QColor(shown.pixel(point)), background) << "at " << x << "," << y;
    }
  }
  EXPECT_GT(insidePixels, 10000);
  int frameLines = 0;
  for (int x = 0; x < shown.width(); ++x) {
    if (QColor(shown.pixel(x, shown.height() - 1)) != background) ++frameLines;
  }
  EXPECT_GT(frameLines, shown.width() / 2) << "the frame's bottom line is drawn";
}

TEST_F(WindowLayout, TheTextBoxAndPassButtonLieOverTheFrame) {
  const QWidget* client = form_.centralWidget();
  const QList<QObject*> order = client->children();
  const qsizetype frame = order.indexOf(Control(form_, QStringLiteral("Frame1")));
  for (const char* name : {"Text1", "Command1"}) {
    SCOPED_TRACE(name);
    QWidget* control = Control(form_, QLatin1String(name));
    EXPECT_GT(order.indexOf(control), frame) << "drawn after, so in front of, the frame";
    EXPECT_EQ(client->childAt(control->geometry().center()), control);
  }
  // Label1 reaches one pixel under Text1; Text1 covers that strip.
  EXPECT_EQ(client->childAt(224, 45), Control(form_, QStringLiteral("Text1")));
}

// Every caption of both windows renders in the chosen font itself: half-width katakana,
// full-width digits, kana and kanji, and the ASCII and Latin-1 signs.
TEST_F(WindowLayout, TheChosenFontHasEveryCharacterOfTheCaptions) {
  QList<QPair<QFont, QString>> captions;
  for (const ControlRow& row : kControls) {
    QWidget* control = Control(*Window(row.window), QLatin1String(row.name));
    captions.append({control->font(), QString::fromUtf8(row.text).remove(QLatin1Char('\r'))});
  }
  for (const char* name : {"mnuGame", "mnuHelp"}) {
    const auto* menu = form_.findChild<QMenu*>(QLatin1String(name));
    ASSERT_NE(menu, nullptr) << name;
    captions.append({form_.menuBar()->font(), menu->title()});
    for (const QAction* action : menu->actions()) captions.append({menu->font(), action->text()});
  }
  captions.append({about_->font(), about_->windowTitle()});

  for (const auto& [font, text] : captions) {
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(IsWindowFont(font)) << QFontInfo(font).family().toStdString();
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    for (const char32_t character : text.toUcs4()) {
      if (character == U' ') continue;
      EXPECT_TRUE(raw.supportsCharacter(character))
          << "U+" << std::hex << static_cast<unsigned>(character);
    }
  }
}

// The message boxes write the rules' texts in the window's font, which does not look in other
// fonts for a character it lacks: the font must hold them all. (The count box, which
// the user may type into, does look further: CountBoxFont.)
TEST_F(WindowLayout, TheMessageFontHasEveryCharacterOfTheRulesTexts) {
  EXPECT_TRUE(IsWindowFont(form_.font())) << QFontInfo(form_.font()).family().toStdString();
  const QRawFont raw = QRawFont::fromFont(form_.font());
  ASSERT_TRUE(raw.isValid());
  std::vector<const char*> texts(std::begin(text::kAll), std::end(text::kAll));
  texts.push_back("0123");  // the counts in Text1
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    for (const char32_t character : QString::fromUtf8(text).toUcs4()) {
      EXPECT_TRUE(raw.supportsCharacter(character))
          << "U+" << std::hex << static_cast<unsigned>(character);
    }
  }
}

}  // namespace
}  // namespace dezuzo::test
