#include <QAbstractButton>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "form_probe.h"
#include "ui/japanese_font.h"
#include "ui/pictures.h"
#include "ui/platform/close_only_title_bar.h"

namespace dezuzo::test {
namespace {

// The title bar that the About dialog draws where the platform's decorations would offer
// minimise and maximise: the icon, the whole title, and one button, which closes the window.
TEST(CloseOnlyTitleBar, ShowsIconTitleAndOnlyACloseButton) {
  EXPECT_FALSE(CloseOnlyTitleBar::Needed()) << "not on the offscreen platform";
  // The program's font, in which Qt's own title bars write too.
  const QFont programFont = QGuiApplication::font();
  QGuiApplication::setFont(JapaneseFont(9));
  auto window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
  window->setFont(JapaneseFont(9.75));
  window->setWindowIcon(ProgramIcon());
  window->setWindowTitle(QStringLiteral("DEZuzoのバージョン情報"));
  window->setFixedSize(238, 140);
  auto* bar = new CloseOnlyTitleBar(*window);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

  EXPECT_EQ(bar->geometry(), QRect(0, 0, 238, 30));
  const QList<QAbstractButton*> buttons = bar->findChildren<QAbstractButton*>();
  ASSERT_EQ(buttons.size(), 1) << "no minimise or maximise button";
  EXPECT_EQ(buttons.front(), bar->closeButton());
  EXPECT_EQ(bar->closeButton()->geometry(), QRect(212, 6, 18, 18));
  EXPECT_EQ(bar->closeButton()->focusPolicy(), Qt::NoFocus);

  // Ink: the icon in columns 8 to 29, the title after it, the cross at the right; the title
  // ends well before the cross, so it was not cut short.
  const QImage shown = bar->grab().toImage();
  const QRgb background = shown.pixel(0, 0);
  QList<int> columns;
  for (int x = 0; x < shown.width(); ++x) {
    for (int y = 0; y < shown.height(); ++y) {
      if (shown.pixel(x, y) != background) {
        columns.append(x);
        break;
      }
    }
  }
  ASSERT_FALSE(columns.isEmpty());
  EXPECT_TRUE(columns.front() >= 8 && columns.front() <= 29) << "the icon at " << columns.front();
  const QList<int> title = [&] {
    QList<int> inside;
    for (int x : columns) {
      if (x >= 30 && x < 212) inside.append(x);
    }
    return inside;
  }();
  ASSERT_FALSE(title.isEmpty());
  // Written as Qt's own Wayland title bars write theirs: in the application's font at 14 px,
  // centred across the whole bar.
  QFont titleFont = QGuiApplication::font();
  titleFont.setPixelSize(14);
  const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(window->windowTitle());
  EXPECT_GE(title.back() - title.front() + 3, titleWidth - 3) << "the whole title is drawn";
  EXPECT_LE(std::abs(title.front() - (shown.width() - 1 - title.back())), 3)
      << "title ink from " << title.front() << " to " << title.back() << " in " << shown.width();

  ClickWidget(bar->closeButton());
  EXPECT_FALSE(window->isVisible()) << "the cross closes the window";
  QGuiApplication::setFont(programFont);
}

}  // namespace
}  // namespace dezuzo::test
