#ifndef DEZUZO_UI_LINE_BREAK_LABEL_H
#define DEZUZO_UI_LINE_BREAK_LABEL_H

#include <QLabel>
#include <QString>

namespace dezuzo {

// A plain-text label that also starts a new line at a lone carriage return, which QLabel
// draws on one line. text() keeps the text exactly as set; only the drawing breaks it.
class LineBreakLabel : public QLabel {
  Q_OBJECT

 public:
  explicit LineBreakLabel(QWidget* parent);

  // The text as drawn: every carriage return not followed by a line feed becomes a line feed.
  static QString DisplayText(const QString& text);

  // As large as the lines drawn, so a layout or adjustSize() keeps every line.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace dezuzo

#endif  // DEZUZO_UI_LINE_BREAK_LABEL_H
