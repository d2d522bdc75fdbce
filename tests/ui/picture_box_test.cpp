/*
 * Checks the picture control's size, drawing and mouse handling on a window of known colour. The
 * fixture puts a 20x12 test picture at (30, 40) on a backdrop and waits until the window is
 * exposed. Drawing is judged by grabbing the window where the control lies and comparing it with
 * the same picture painted over the background colour. Clicks are judged from both sides: by the
 * control's signal and by the presses that get through to the backdrop.
 */
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "ui/picture_box.h"

namespace dezuzo::test {
namespace {

constexpr QRgb kBackground = qRgb(0x40, 0x80, 0x20);

// A picture with opaque colours and a transparent (white-keyed) column and row.
QPixmap TestPicture(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // At 20x12, column 1 and row 11 are transparent, while pixel (3, 2) is opaque with red 30,
      // green 14 and blue 200. Colours that vary with x and y make a shifted or scaled drawing
      // show up.
      const bool transparent = x == 1 || y == height - 1;
      image.setPixel(x, y, transparent ? qRgba(255, 255, 255, 0) : qRgb(10 * x, 7 * y, 200));
    }
  }
  return QPixmap::fromImage(image);
}

// A window with a background of its own that counts the presses reaching it.
class Backdrop : public QWidget {
 public:
  Backdrop() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor::fromRgb(kBackground));
    setPalette(palette);
    setAutoFillBackground(true);
    resize(120, 100);
  }
  // Qt passes a mouse press that a child ignores on to its parent, so this rises when the picture
  // lets one through.
  int presses = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
};

class PictureBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The backdrop is the parent and deletes the box, so the fixture holds a plain pointer.
    box_ = new PictureBox(TestPicture(20, 12), &backdrop_);
    box_->move(30, 40);
    backdrop_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&backdrop_));
  }

  // What the window shows where the picture box lies.
  QImage Shown() {
    // The window is grabbed, not the box, so that transparent pixels show the real background.
    // Both sides use RGB32 because images of different formats do not compare equal.
    return backdrop_.grab(box_->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
  }

  // The picture drawn over the window's background, unscaled from the top-left.
  static QImage Expected(const QPixmap& picture) {
    QImage expected(picture.size(), QImage::Format_RGB32);
    expected.fill(kBackground);
    QPainter painter(&expected);
    painter.drawPixmap(0, 0, picture);
    return expected;
  }

  Backdrop backdrop_;
  PictureBox* box_ = nullptr;
};

TEST_F(PictureBoxTest, IsExactlyThePictureSizeAndFollowsANewPicture) {
  EXPECT_EQ(box_->size(), QSize(20, 12));
  // Equal minimum and maximum sizes mean that the size is fixed.
  EXPECT_EQ(box_->minimumSize(), box_->maximumSize());
  box_->setPicture(TestPicture(64, 53));
  EXPECT_EQ(box_->size(), QSize(64, 53));
  EXPECT_EQ(box_->pos(), QPoint(30, 40)) << "a new picture keeps the place";
}

TEST_F(PictureBoxTest, DrawsThePictureUnscaledInFullColourEnabledOrNot) {
  const QImage expected = Expected(box_->picture());
  EXPECT_EQ(Shown(), expected);
  // Pixel (1, 0) lies in the test picture's transparent column.
  EXPECT_EQ(Shown().pixel(1, 0), kBackground) << "transparent pixels show the window";
  box_->setEnabled(false);
  EXPECT_EQ(Shown(), expected) << "a disabled picture looks exactly like an enabled one";
}

TEST_F(PictureBoxTest, ReportsALeftClickOnlyWhileEnabledAndTakesNoFocus) {
  QSignalSpy clicks(box_, &PictureBox::clicked);
  const QPoint inside(5, 5);
  QTest::mouseClick(box_, Qt::LeftButton, Qt::NoModifier, inside);
  EXPECT_EQ(clicks.count(), 1);
  QTest::mouseClick(box_, Qt::RightButton, Qt::NoModifier, inside);
  EXPECT_EQ(clicks.count(), 1) << "only the left button clicks";
  QTest::mousePress(box_, Qt::LeftButton, Qt::NoModifier, inside);
  // The box is 20 wide, so x = 50 lies outside it although the press began inside.
  QTest::mouseRelease(box_, Qt::LeftButton, Qt::NoModifier, QPoint(50, 5));
  EXPECT_EQ(clicks.count(), 1) << "releasing outside the picture is no click";

  box_->setEnabled(false);
  QTest::mouseClick(box_, Qt::LeftButton, Qt::NoModifier, inside);
  EXPECT_EQ(clicks.count(), 1);
  // The count covers every press in this test, with the left and right buttons, enabled and
  // disabled.
  EXPECT_EQ(backdrop_.presses, 0) << "a click on a picture reaches nothing beneath it";

  EXPECT_EQ(box_->focusPolicy(), Qt::NoFocus);
}

}  // namespace
}  // namespace dezuzo::test
