/*
 * Measures and paints a converted copy of the label's text, made anew by DisplayText each time, so
 * the size hint and the drawing break lines at the same places.
 */
#include "ui/line_break_label.h"

#include <QFontMetrics>
#include <QMargins>
#include <QPainter>
#include <QStyle>

namespace dezuzo {

LineBreakLabel::LineBreakLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

QString LineBreakLabel::DisplayText(const QString& text) {
  QString shown = text;
  // Pairs go first: if lone returns were replaced before them, each pair would become two line
  // feeds and show an empty line.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

QSize LineBreakLabel::sizeHint() const {
  const QSize lines = fontMetrics().size(0, DisplayText(text()));
  return lines.grownBy(contentsMargins() + QMargins(margin(), margin(), margin(), margin()));
}

QSize LineBreakLabel::minimumSizeHint() const { return sizeHint(); }

void LineBreakLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int align = QStyle::visualAlignment(layoutDirection(), alignment());
  style()->drawItemText(&painter, contentsRect(), align, palette(), isEnabled(),
                        DisplayText(text()), foregroundRole());
}

}  // namespace dezuzo
