#ifndef DEZUZO_UI_ABOUT_DIALOG_H
#define DEZUZO_UI_ABOUT_DIALOG_H

#include <QWidget>

class QLabel;
class QShowEvent;

namespace dezuzo {

class LineBreakLabel;

// The About dialog: the program's name and version over a two-line notice. A small fixed
// top-level window without owner, centred on the screen, that the user can only close.
class FrmVer : public QWidget {
  Q_OBJECT

 public:
  explicit FrmVer(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Load();

  QLabel* lblTitle_;
  LineBreakLabel* lblMessage_;
};

// Shows the program's one About dialog, modeless: loads it when it is not loaded, otherwise
// only brings it to the front. Closing the dialog unloads it.
void ShowAboutDialog();

}  // namespace dezuzo

#endif  // DEZUZO_UI_ABOUT_DIALOG_H
