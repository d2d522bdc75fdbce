#include "ui/message_box.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QSpacerItem>

#include "ui/platform/close_only_title_bar.h"
#include "ui/platform/keep_shown.h"

namespace dezuzo {

namespace {

// Title bars draw their text in a font of their own: a size that covers the usual ones, bold.
constexpr int kTitlePixelSize = 14;
// What a title bar needs on each side of a centred title: the icon on the left, up to three
// buttons with their spacing and margin on the right (Qt's own Wayland decorations: 71 px).
constexpr int kTitleBarSideRoom = 80;

constexpr Qt::WindowFlags kBoxFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// The least width of a message box whose title bar shows this title.
int MessageBoxMinimumWidth(const QWidget& box, const QString& title) {
  QFont font = box.font();
  font.setPixelSize(kTitlePixelSize);
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(title) + 2 * kTitleBarSideRoom;
}

// The label that shows the box's text.
QLabel* TextLabel(const QMessageBox& box) {
  for (QLabel* label : box.findChildren<QLabel*>()) {
    if (label->text() == box.text()) return label;
  }
  return nullptr;
}

// QMessageBox lays its contents out in a grid: an indent where an icon would go, the text
// beside it, the buttons in the last row set to the right. The rules' boxes have no icon, so
// text and button stand centred across the whole box, one above the other. Qt's grid as it
// comes, only widened, would keep the text 21 px in from the left and, as the indent spans an
// empty second row, set the button 6 px lower.
void CentreContents(QMessageBox& box, QLabel& text, QDialogButtonBox& buttons) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  QSpacerItem* indent = nullptr;
  for (int i = 0; i < grid->count() && indent == nullptr; ++i) {
    if (grid->itemAt(i)->spacerItem() != nullptr) indent = grid->takeAt(i)->spacerItem();
  }
  if (indent == nullptr) return;
  const int columns = grid->columnCount();
  grid->removeWidget(&text);
  grid->addWidget(&text, 0, 0, 1, columns);
  text.setAlignment(Qt::AlignCenter);
  buttons.setCenterButtons(true);
  // The box sizes itself to its layout's minimum when it is shown. The indent, of no height
  // and as wide as the title needs, stays in the text's row: a row of its own would add the
  // grid's spacing.
  indent->changeSize(MessageBoxMinimumWidth(box, box.windowTitle()), 0);
  grid->addItem(indent, 0, 0, 1, columns);
}

}  // namespace

void RunMessageBox(QWidget& owner, const QString& text, const QString& description) {
  QMessageBox box(&owner);
  box.setObjectName(QStringLiteral("messageBox"));
  box.setAccessibleDescription(description);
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
  // Out of sight, a modal box would leave the game waiting with no way to go on.
  KeepShown(box);
  auto* buttons = qobject_cast<QDialogButtonBox*>(ok->parentWidget());
  QLabel* shown = TextLabel(box);
  if (buttons != nullptr && shown != nullptr) CentreContents(box, *shown, *buttons);
  // Where the platform's decorations would offer minimise and maximise, which a fixed modal
  // box cannot take (a compositor's maximised size ends a Wayland client), the box draws its
  // own title bar above its contents.
  if (CloseOnlyTitleBar::Needed()) {
    box.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    box.layout()->setContentsMargins(box.layout()->contentsMargins() + CloseOnlyTitleBar::kFrame);
    new CloseOnlyTitleBar(box);
  }
  box.exec();
}

}  // namespace dezuzo
