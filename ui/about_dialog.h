#ifndef DEZUZO_UI_ABOUT_DIALOG_H
#define DEZUZO_UI_ABOUT_DIALOG_H

#include <QWidget>

class QEvent;
class QLabel;
class QShowEvent;

namespace dezuzo {

class LineBreakLabel;

// The About dialog: the program's name and version over a two-line notice. A small fixed
// top-level window without owner, centred on the screen with its frame, that the user can
// only close.
class FrmVer : public QWidget {
  Q_OBJECT

 public:
  explicit FrmVer(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Load();
  void CentreFrame();

  QLabel* lblTitle_;
  LineBreakLabel* lblMessage_;
  // Whether the frame has been centred since the window manager framed the dialog.
  bool frameCentred_ = false;
};

// Shows the program's one About dialog, modeless: loads it when it is not loaded, otherwise
// only brings it back to the front. Closing the dialog unloads it.
void ShowAboutDialog();

}  // namespace dezuzo

#endif  // DEZUZO_UI_ABOUT_DIALOG_H
