#ifndef DEZUZO_UI_COUNT_BOX_INTERFACE_H
#define DEZUZO_UI_COUNT_BOX_INTERFACE_H

#include <QAccessibleWidget>
#include <QPointer>

class QLabel;
class QLineEdit;

namespace dezuzo {

// The count box as a screen reader meets it. Its caption is a label in another container, and
// Qt relates a label to its buddy only when the two are siblings: so this names the box by that
// label unless the box has a name of its own, and reports it labelled by it; the text stays
// readable and editable. It offers no value: the box holds any text, and Qt would add Increase
// and Decrease actions to a value.
class CountBoxInterface : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
 public:
  CountBoxInterface(QLineEdit* edit, QLabel* label);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QString text(QAccessible::Text kind) const override;
  QAccessible::State state() const override;
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override;

  // The text.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  // Editing it.
  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

 private:
  QLineEdit* edit() const;

  QPointer<QLabel> label_;
};

}  // namespace dezuzo

#endif  // DEZUZO_UI_COUNT_BOX_INTERFACE_H
