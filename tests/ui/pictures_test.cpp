#include <QIcon>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include "form_probe.h"
#include "shown_form.h"
#include "ui/about_dialog.h"
#include "ui/main_window.h"
#include "ui/picture_box.h"

namespace dezuzo::test {
namespace {

// Premultiplied, so that fully transparent pixels compare equal whatever colour they carry.
QImage Argb(const QImage& image) {
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The picture as its source file in ui/pictures/ holds it.
QImage Bundled(const char* file) {
  return Argb(QImage(QStringLiteral(DEZUZO_PICTURES_DIR "/") + QLatin1String(file)));
}

class Pictures : public ShownForm {};

// Each picture control starts with its bundled picture, at the picture's own size, and the
// picture's transparent corner shows the window's button-face colour.
TEST_F(Pictures, EveryPictureControlShowsItsBundledPicture) {
  struct Row {
    QString control;
    const char* file;
    QSize size;
  };
  QList<Row> rows;
  for (int card = 0; card <= 10; ++card) {
    rows.append({QStringLiteral("Image1_%1").arg(card), "card.png", {64, 64}});
  }
  rows.append({QStringLiteral("Image3_11"), "losing.png", {64, 53}});
  rows.append({QStringLiteral("Image2"), "flipped.png", {64, 64}});

  const QRgb background = form_.palette().color(QPalette::Window).rgb();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.control.toStdString());
    auto* box = qobject_cast<PictureBox*>(Control(form_, row.control));
    ASSERT_NE(box, nullptr);
    const QImage bundled = Bundled(row.file);
    ASSERT_EQ(bundled.size(), row.size);
    EXPECT_EQ(Argb(box->picture().toImage()), bundled);
    EXPECT_EQ(box->size(), row.size);
    if (qAlpha(bundled.pixel(0, 0)) == 0) {
      EXPECT_EQ(box->grab().toImage().pixel(0, 0), background)
          << "transparent white shows the window";
    }
  }
  EXPECT_NE(Bundled("card.png"), Bundled("flipped.png"));
  EXPECT_EQ(qAlpha(Bundled("card.png").pixel(0, 0)), 0) << "the card's corner is transparent";
}

TEST_F(Pictures, BothWindowsShowTheProgramIcon) {
  ShowAboutDialog();
  const QList<QWidget*> dialogs = ShownAboutDialogs();
  ASSERT_EQ(dialogs.size(), 1);
  const QList<const QWidget*> windows = {&form_, dialogs.front()};
  for (const QWidget* window : windows) {
    SCOPED_TRACE(window->objectName().toStdString());
    const QIcon icon = window->windowIcon();
    EXPECT_EQ(Argb(icon.pixmap(QSize(16, 16)).toImage()), Bundled("icon-16.png"));
    EXPECT_EQ(Argb(icon.pixmap(QSize(32, 32)).toImage()), Bundled("icon-32.png"));
  }
}

}  // namespace
}  // namespace dezuzo::test
