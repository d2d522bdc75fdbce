/*
 * Checks the about dialog as a user would find it: window flags and size, loading and unloading,
 * recovery from minimising and maximising, and how the two-line notice is measured and drawn. The
 * tests get the dialog from Show, which also checks that a single one is open, and TearDown closes
 * it, since the dialog has no parent that would do so. InkBands looks at the rendered pixels,
 * because the text alone does not tell where a line breaks.
 */
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "form_probe.h"
#include "ui/about_dialog.h"

namespace dezuzo::test {
namespace {

const QString kNotice = QStringLiteral("このソフトはフリーウェアです。");
const QString kRights = QStringLiteral("© 2026 DEZuzo developers");

// The rows of ink in a label as drawn, each with its leftmost and rightmost column.
struct Band {
  // left starts far to the right of a label's pixels and right at -1, so the first ink pixel
  // replaces both.
  int top = -1, bottom = -1, left = 1 << 20, right = -1;
};

// The top left pixel is taken as background. A row with ink opens a band or extends the current
// one, and a blank row closes it: ink in rows 3 to 12 and 18 to 27 gives two bands.
QList<Band> InkBands(QLabel* label) {
  const QImage shown = label->grab().toImage();
  const QRgb background = shown.pixel(0, 0);
  QList<Band> bands;
  bool inBand = false;
  for (int y = 0; y < shown.height(); ++y) {
    bool ink = false;
    for (int x = 0; x < shown.width(); ++x) {
      if (shown.pixel(x, y) == background) continue;
      ink = true;
      if (!inBand) bands.append(Band{y, y});
      // Set within the row, so its further ink pixels widen this band and do not open another.
      inBand = true;
      Band& band = bands.back();
      band.bottom = y;
      band.left = std::min(band.left, x);
      band.right = std::max(band.right, x);
    }
    if (!ink) inBand = false;
  }
  return bands;
}

class AboutDialog : public ::testing::Test {
 protected:
  void TearDown() override { CloseAboutDialogs(); }

  // The QPointer turns null when the dialog is destroyed, which the closing test relies on.
  // value(0) gives null for an empty list, so a caller can test the result before using it.
  static QPointer<QWidget> Show() {
    ShowAboutDialog();
    const QList<QWidget*> shown = ShownAboutDialogs();
    EXPECT_EQ(shown.size(), 1);
    return shown.value(0);
  }

  static QLabel* Label(QWidget* dialog, const char* name) {
    return qobject_cast<QLabel*>(Control(*dialog, QLatin1String(name)));
  }

  static void ExpectLoaded(QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("DEZuzoのバージョン情報"));
    EXPECT_EQ(Label(dialog, "lblTitle")->text(), QStringLiteral("DezuzoVer 0.4"));
    EXPECT_EQ(Label(dialog, "lblMessage")->text(), kNotice + QLatin1Char('\r') + kRights);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // One pixel is allowed for halving odd sizes.
    EXPECT_LE((dialog->frameGeometry().center() - screen.center()).manhattanLength(), 1)
        << "centred on the screen, frame included";
  }
};

TEST_F(AboutDialog, IsAFixedTopLevelWindowWithOnlyACloseButtonAndNoOwner) {
  QPointer<QWidget> dialog = Show();
  ASSERT_FALSE(dialog.isNull());
  EXPECT_EQ(dialog->parentWidget(), nullptr);
  EXPECT_EQ(dialog->windowType(), Qt::Window) << "a Qt::Dialog would have no taskbar entry";
  const Qt::WindowFlags flags = dialog->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  // Equal minimum and maximum sizes are what makes the window fixed.
  EXPECT_EQ(dialog->minimumSize(), QSize(238, 110));
  EXPECT_EQ(dialog->maximumSize(), QSize(238, 110));
  EXPECT_FALSE(dialog->isModal());
  EXPECT_FALSE(dialog->windowIcon().isNull());
  for (const char* name : {"lblTitle", "lblMessage"}) {
    EXPECT_EQ(Label(dialog, name)->focusPolicy(), Qt::NoFocus) << name;
  }
}

// Only one dialog ever exists; showing it again only brings it forward without loading it,
// and closing unloads it, so the next choice loads a new one.
TEST_F(AboutDialog, ShowsOneDialogAndLoadsItAnewAfterClosing) {
  QPointer<QWidget> first = Show();
  ASSERT_FALSE(first.isNull());
  ExpectLoaded(first);

  // The title and position are changed as a marker: loading would put the original title back, so
  // finding the changed one proves that the second choice reused the dialog as it was.
  first->setWindowTitle(QStringLiteral("not loaded again"));
  first->move(first->pos() + QPoint(5, 5));
  EXPECT_EQ(Show(), first);
  EXPECT_EQ(first->windowTitle(), QStringLiteral("not loaded again"));
  EXPECT_TRUE(QTest::qWaitForWindowActive(first)) << "shown again, it becomes active";

  first->close();
  // Deletion after close is a posted event, so it must be delivered by hand before the pointer can
  // be seen as null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull()) << "closing unloads the dialog";
  EXPECT_TRUE(ShownAboutDialogs().isEmpty());

  QPointer<QWidget> second = Show();
  ASSERT_FALSE(second.isNull());
  ExpectLoaded(second);
}

TEST_F(AboutDialog, BothLinesOfTheNoticeFitTheLabel) {
  QPointer<QWidget> dialog = Show();
  ASSERT_FALSE(dialog.isNull());
  QLabel* message = Label(dialog, "lblMessage");
  const QFontMetrics metrics(message->font());
  for (const QString& line : {kNotice, kRights}) {
    EXPECT_LE(metrics.horizontalAdvance(line), message->width()) << line.toStdString();
  }
  // Leading is needed between the lines and not below the last: with a spacing of 15 and a leading
  // of 1, two lines need 29 pixels.
  EXPECT_LE(2 * metrics.lineSpacing(), message->height() + metrics.leading());
  QLabel* title = Label(dialog, "lblTitle");
  EXPECT_LE(QFontMetrics(title->font()).horizontalAdvance(title->text()), title->width());
}

// Where the window manager lets the user minimise, maximise or fill the screen with the
// dialog, the dialog undoes it at once: it stays as loaded, visible, in its place.
TEST_F(AboutDialog, UndoesEveryMinimiseOrMaximiseAtOnce) {
  QPointer<QWidget> dialog = Show();
  ASSERT_FALSE(dialog.isNull());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  ExpectMinimiseAndMaximiseUndone(*dialog, [] { EXPECT_EQ(ShownAboutDialogs().size(), 1); });
}

// Chosen again while minimised, the one dialog comes back visible and active, not loaded anew.
TEST_F(AboutDialog, ComesBackFromMinimisedWhenChosenAgain) {
  QPointer<QWidget> dialog = Show();
  ASSERT_FALSE(dialog.isNull());
  dialog->setWindowTitle(QStringLiteral("not loaded again"));
  dialog->showMinimized();
  EXPECT_EQ(Show(), dialog);
  EXPECT_FALSE(dialog->windowState() & Qt::WindowMinimized);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("not loaded again"));
}

// The notice reports the two lines it draws, so a layout or adjustSize() keeps both.
TEST_F(AboutDialog, TheNoticeAsksForRoomForBothLines) {
  QPointer<QWidget> dialog = Show();
  ASSERT_FALSE(dialog.isNull());
  QLabel* message = Label(dialog, "lblMessage");
  const QFontMetrics metrics(message->font());
  for (const QSize hint : {message->sizeHint(), message->minimumSizeHint()}) {
    EXPECT_EQ(hint.height(), 2 * metrics.lineSpacing() - metrics.leading());
    EXPECT_EQ(hint.width(),
              std::max(metrics.horizontalAdvance(kNotice), metrics.horizontalAdvance(kRights)));
  }
  // adjustSize takes the hint; a hint for one line would cut the second off, and InkBands would
  // find a single band.
  message->adjustSize();
  EXPECT_EQ(message->size(), message->sizeHint());
  EXPECT_EQ(InkBands(message).size(), 2) << "both lines still drawn after adjustSize()";
}

// The label draws the lone carriage return as a line break: two bands of ink, each centred.
TEST_F(AboutDialog, TheNoticeShowsAsTwoCentredLines) {
  QPointer<QWidget> dialog = Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  QLabel* message = Label(dialog, "lblMessage");
  const QImage shown = message->grab().toImage();
  const QList<Band> bands = InkBands(message);
  ASSERT_EQ(bands.size(), 2) << "two lines";
  for (const Band& band : bands) {
    const int leftMargin = band.left;
    // right is the last ink column, hence the extra 1: a width of 100 and right at 89 leave 10
    // columns.
    const int rightMargin = shown.width() - 1 - band.right;
    // A few pixels of slack cover rounding and the blank space glyphs carry at their sides.
    EXPECT_LE(std::abs(leftMargin - rightMargin), 3)
        << "centred: " << leftMargin << " vs " << rightMargin;
  }
}

}  // namespace
}  // namespace dezuzo::test
