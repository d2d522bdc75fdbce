#ifndef DEZUZO_UI_UNSHADED_FRAME_STYLE_H
#define DEZUZO_UI_UNSHADED_FRAME_STYLE_H

#include <QProxyStyle>

namespace dezuzo {

// The application's style, except that a group box's frame keeps the window's button-face
// colour inside: Fusion lays a faint shade over the inside, which shows as lighter patches
// behind the opaque labels the frame holds. Under Fusion the frame's lines are drawn as Fusion
// draws them, without the shade; other styles draw the whole frame themselves.
class UnshadedFrameStyle : public QProxyStyle {
  Q_OBJECT

 public:
  explicit UnshadedFrameStyle(QObject* parent);

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

}  // namespace dezuzo

#endif  // DEZUZO_UI_UNSHADED_FRAME_STYLE_H
