#include "ui/message_box.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

namespace dezuzo {

namespace {

// Title bars draw their text in a font of their own: a size that covers the usual ones, bold.
constexpr int kTitlePixelSize = 14;
// What a title bar needs on each side of a centred title: the icon on the left, up to three
// buttons with their spacing and margin on the right (Qt's own Wayland decorations: 71 px).
constexpr int kTitleBarSideRoom = 80;

constexpr Qt::WindowFlags kBoxFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// QMessageBox sets the text off to the right of where an icon would go and the buttons to the
// right; the rules' boxes have no icon, so text and button stand centred, one above the other.
void CentreContents(QMessageBox& box) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  auto* buttons = box.findChild<QDialogButtonBox*>(QStringLiteral("qt_msgbox_buttonbox"));
  if (label == nullptr || buttons == nullptr) return;
  const QMargins margins = box.layout()->contentsMargins();
  const int spacing = box.layout()->spacing();
  delete box.layout();

  auto* layout = new QVBoxLayout(&box);
  layout->setContentsMargins(margins);
  layout->setSpacing(spacing);
  label->setAlignment(Qt::AlignCenter);
  layout->addWidget(label);
  buttons->setCenterButtons(true);
  layout->addWidget(buttons);
  // The box sizes itself to its layout's minimum when it is shown.
  layout->addStrut(MessageBoxMinimumWidth(box, box.windowTitle()));
}

}  // namespace

int MessageBoxMinimumWidth(const QWidget& box, const QString& title) {
  QFont font = box.font();
  font.setPixelSize(kTitlePixelSize);
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(title) + 2 * kTitleBarSideRoom;
}

void RunMessageBox(QWidget& owner, const QString& text) {
  QMessageBox box(&owner);
  box.setObjectName(QStringLiteral("messageBox"));
  box.setWindowFlags(kBoxFlags);
  box.setWindowTitle(QStringLiteral("DEZuzo"));
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  box.setIcon(QMessageBox::NoIcon);
  box.setStandardButtons(QMessageBox::Ok);
  QAbstractButton* ok = box.button(QMessageBox::Ok);
  // Some styles decorate standard buttons with a picture; the box shows no icon at all. The
  // button keeps its English caption under Qt's Japanese texts.
  ok->setIcon(QIcon());
  ok->setText(QStringLiteral("OK"));
  box.setWindowModality(Qt::ApplicationModal);
  CentreContents(box);
  box.exec();
}

}  // namespace dezuzo
