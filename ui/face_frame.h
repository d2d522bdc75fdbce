#ifndef DEZUZO_UI_FACE_FRAME_H
#define DEZUZO_UI_FACE_FRAME_H

#include <QGroupBox>

namespace dezuzo {

// A group box whose inside is the window's face colour, like the opaque labels it holds. Some
// styles (Fusion) shade a group box's inside, which shows as lighter patches behind labels.
class FaceFrame : public QGroupBox {
  Q_OBJECT

 public:
  FaceFrame(const QString& title, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace dezuzo

#endif  // DEZUZO_UI_FACE_FRAME_H
