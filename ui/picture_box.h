#ifndef DEZUZO_UI_PICTURE_BOX_H
#define DEZUZO_UI_PICTURE_BOX_H

#include <QPixmap>
#include <QWidget>

namespace dezuzo {

// A picture control: exactly the size of its picture, which it draws unscaled from its
// top-left corner and in full colour whether enabled or not; transparent pixels show the
// window behind it. It takes no focus and reports a click only while enabled.
class PictureBox : public QWidget {
  Q_OBJECT

 public:
  explicit PictureBox(const QPixmap& picture, QWidget* parent);

  const QPixmap& picture() const { return picture_; }
  void setPicture(const QPixmap& picture);

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QPixmap picture_;
  bool pressed_ = false;
};

}  // namespace dezuzo

#endif  // DEZUZO_UI_PICTURE_BOX_H
