#ifndef DEZUZO_UI_FACE_FRAME_H
#define DEZUZO_UI_FACE_FRAME_H

#include <QGroupBox>
#include <QImage>
#include <QSize>
#include <QString>

class QStyle;

namespace dezuzo {

// A group box whose inside is the window's face colour, like the opaque labels it holds. Some
// styles (Fusion) shade a group box's inside, which shows as lighter patches behind labels.
class FaceFrame : public QGroupBox {
  Q_OBJECT

 public:
  FaceFrame(const QString& title, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // What the drawing depends on.
  struct Look {
    QSize size;
    qreal ratio = 0;
    QString title;
    qint64 palette = 0;
    bool enabled = false;
    bool active = false;  // the palette's active or inactive colours
    const QStyle* style = nullptr;

    bool operator==(const Look&) const = default;
  };

  QImage Draw(qreal ratio) const;

  Look drawnLook_;
  QImage drawn_;
};

}  // namespace dezuzo

#endif  // DEZUZO_UI_FACE_FRAME_H
