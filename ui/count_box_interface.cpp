/*
 * Presents a line edit to screen readers as editable text, named by a label that Qt would not
 * relate to it. Readers reach the text methods through interface_cast, and those methods ask the
 * line edit afresh on each call, so no copy of the text or selection can go stale. Offsets count
 * characters from 0 and an end offset lies one past the last character. Every change of text
 * passes through replaceText.
 */
#include "ui/count_box_interface.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

namespace dezuzo {

CountBoxInterface::CountBoxInterface(QLineEdit* edit, QLabel* label)
    : QAccessibleWidget(edit, QAccessible::EditableText), label_(label) {}

// The cast holds because the constructor accepts nothing but a QLineEdit.
QLineEdit* CountBoxInterface::edit() const { return static_cast<QLineEdit*>(widget()); }

// The result is a bare void*, so each case must first cast to the exact base asked for: the bases
// lie at different addresses within the object.
void* CountBoxInterface::interface_cast(QAccessible::InterfaceType type) {
  switch (type) {
    case QAccessible::TextInterface:
      return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::EditableTextInterface:
      return static_cast<QAccessibleEditableTextInterface*>(this);
    default:
      return QAccessibleWidget::interface_cast(type);
  }
}

QString CountBoxInterface::text(QAccessible::Text kind) const {
  // An accessible name set on the box itself wins over the label's text.
  if (kind == QAccessible::Name && edit()->accessibleName().isEmpty() && label_ != nullptr) {
    return label_->text();
  }
  if (kind == QAccessible::Value) return edit()->text();
  return QAccessibleWidget::text(kind);
}

QAccessible::State CountBoxInterface::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.editable = !edit()->isReadOnly();
  state.selectableText = true;
  return state;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> CountBoxInterface::relations(
    QAccessible::Relation match) const {
  auto related = QAccessibleWidget::relations(match);
  // match is a mask of the wanted relations. The factory passes only a label that is not the box's
  // sibling, so the base class has not already listed it.
  if ((match & QAccessible::Label) && label_ != nullptr) {
    related.append({QAccessible::queryAccessibleInterface(label_.data()), QAccessible::Label});
  }
  return related;
}

void CountBoxInterface::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  // A line edit has at most one selection, index 0; any other index, or no selection, leaves both
  // offsets at 0. With "23" selected in "1234" they become 1 and 3.
  if (selectionIndex != 0 || !edit()->hasSelectedText()) return;
  *startOffset = edit()->selectionStart();
  *endOffset = *startOffset + edit()->selectionLength();
}

int CountBoxInterface::selectionCount() const { return edit()->hasSelectedText() ? 1 : 0; }

void CountBoxInterface::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void CountBoxInterface::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) edit()->deselect();
}

void CountBoxInterface::setSelection(int selectionIndex, int startOffset, int endOffset) {
  // QLineEdit wants a start and a length, so offsets 1 and 3 become setSelection(1, 2).
  if (selectionIndex == 0) edit()->setSelection(startOffset, endOffset - startOffset);
}

int CountBoxInterface::cursorPosition() const { return edit()->cursorPosition(); }

void CountBoxInterface::setCursorPosition(int position) { edit()->setCursorPosition(position); }

QString CountBoxInterface::text(int startOffset, int endOffset) const {
  return edit()->text().mid(startOffset, endOffset - startOffset);
}

int CountBoxInterface::characterCount() const { return static_cast<int>(edit()->text().size()); }

QRect CountBoxInterface::characterRect(int offset) const {
  // Good enough for a box of a few characters that never scrolls: the advance of the text
  // before the character, from the left margin the style leaves.
  const QString shown = edit()->text();
  // The position after the last character is a valid cursor position but has no character, so it
  // gets an empty rectangle too.
  if (offset < 0 || offset >= shown.size()) return {};
  const QFontMetrics metrics(edit()->font());
  const int left = edit()->contentsRect().left() + edit()->textMargins().left() +
                   metrics.horizontalAdvance(shown.left(offset));
  const QRect local(left, 0, metrics.horizontalAdvance(shown.at(offset)), edit()->height());
  // Screen readers work in screen coordinates; only the corner needs mapping, as the size stays
  // the same.
  return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
}

int CountBoxInterface::offsetAtPoint(const QPoint& point) const {
  return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
}

void CountBoxInterface::scrollToSubstring(int, int) {}

// Reports the whole text as one run without attributes, so a reader stepping from run to run
// reaches the end in one step.
QString CountBoxInterface::attributes(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = characterCount();
  return {};
}

void CountBoxInterface::deleteText(int startOffset, int endOffset) {
  replaceText(startOffset, endOffset, QString());
}

void CountBoxInterface::insertText(int offset, const QString& text) {
  replaceText(offset, offset, text);
}

// Inserting is replacing an empty range, and deleting is replacing with an empty string: "5"
// inserted at 1 turns "12" into "152". setText() moves the cursor to the end, clears the selection
// and the undo history, and emits textChanged but not textEdited, so code that listens for
// textEdited does not notice these edits.
void CountBoxInterface::replaceText(int startOffset, int endOffset, const QString& text) {
  QString edited = edit()->text();
  edited.replace(startOffset, endOffset - startOffset, text);
  edit()->setText(edited);
}

}  // namespace dezuzo
