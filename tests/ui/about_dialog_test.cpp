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

class AboutDialog : public ::testing::Test {
 protected:
  void TearDown() override { CloseAboutDialogs(); }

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
    EXPECT_LE((dialog->geometry().center() - screen.center()).manhattanLength(), 1)
        << "centred on the screen";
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

  first->setWindowTitle(QStringLiteral("not loaded again"));
  first->move(first->pos() + QPoint(5, 5));
  EXPECT_EQ(Show(), first);
  EXPECT_EQ(first->windowTitle(), QStringLiteral("not loaded again"));
  EXPECT_TRUE(QTest::qWaitForWindowActive(first)) << "shown again, it becomes active";

  first->close();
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
  EXPECT_LE(2 * metrics.lineSpacing(), message->height() + metrics.leading());
  QLabel* title = Label(dialog, "lblTitle");
  EXPECT_LE(QFontMetrics(title->font()).horizontalAdvance(title->text()), title->width());
}

// The label draws the lone carriage return as a line break: two bands of ink, each centred.
TEST_F(AboutDialog, TheNoticeShowsAsTwoCentredLines) {
  QPointer<QWidget> dialog = Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  QLabel* message = Label(dialog, "lblMessage");
  const QImage shown = message->grab().toImage();
  const QRgb background = shown.pixel(0, 0);

  struct Band {
    int top = -1, bottom = -1, left = 1 << 20, right = -1;
  };
  QList<Band> bands;
  bool inBand = false;
  for (int y = 0; y < shown.height(); ++y) {
    bool ink = false;
    for (int x = 0; x < shown.width(); ++x) {
      if (shown.pixel(x, y) == background) continue;
      ink = true;
      if (!inBand) bands.append(Band{y, y});
      inBand = true;
      Band& band = bands.back();
      band.bottom = y;
      band.left = std::min(band.left, x);
      band.right = std::max(band.right, x);
    }
    if (!ink) inBand = false;
  }
  ASSERT_EQ(bands.size(), 2) << "two lines";
  for (const Band& band : bands) {
    const int leftMargin = band.left;
    const int rightMargin = shown.width() - 1 - band.right;
    EXPECT_LE(std::abs(leftMargin - rightMargin), 3)
        << "centred: " << leftMargin << " vs " << rightMargin;
  }
}

}  // namespace
}  // namespace dezuzo::test
