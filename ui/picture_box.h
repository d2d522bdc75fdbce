#ifndef DEZUZO_UI_PICTURE_BOX_H
#define DEZUZO_UI_PICTURE_BOX_H

#include <QAbstractButton>
#include <QPixmap>

namespace dezuzo {

// A picture control: a button that draws nothing but its picture, exactly the size of the
// picture, unscaled from its top-left corner and in full colour whether enabled or not;
// transparent pixels show the window behind it. Clicks, key presses and the accessible press
// action are Qt's button behaviour, so a disabled picture raises no click. It takes no focus
// unless given a focus policy, and marks itself only while it has the focus.
class PictureBox : public QAbstractButton {
  Q_OBJECT

 public:
  explicit PictureBox(const QPixmap& picture, QWidget* parent);

  const QPixmap& picture() const { return picture_; }
  void setPicture(const QPixmap& picture);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};

}  // namespace dezuzo

#endif  // DEZUZO_UI_PICTURE_BOX_H
