#ifndef DEZUZO_TESTS_UI_FORM_PROBE_H
#define DEZUZO_TESTS_UI_FORM_PROBE_H

#include <QList>
#include <QString>

#include <functional>
#include <ostream>

class QWidget;

namespace dezuzo {
class FrmVer;
}

namespace dezuzo::test {

// What the game window shows at one moment: the turn label, the count box and which
// ordinary cards are flipped (disabled).
struct BoardView {
  QString turnLabel;
  QString flips;
  QList<int> flippedCards;

  friend bool operator==(const BoardView&, const BoardView&) = default;
};

BoardView ReadBoard(const QWidget& form);

// Finds a control of the window by its name; fails the test when it is missing.
QWidget* Control(const QWidget& window, const QString& name);

// A left click in the middle of the widget, through the window system as a user's click.
void ClickWidget(QWidget* widget);

// The About dialogs that are shown at the moment (the program allows one at most).
QList<QWidget*> ShownAboutDialogs();

// Opens the About dialog as the Help menu does; the dialog, or null unless exactly one shows.
FrmVer* OpenAboutDialog();

// Closes every About dialog and lets Qt delete the closed ones.
void CloseAboutDialogs();

// Asks the window for each state a window manager may ask for that hides or enlarges it
// (minimised, maximised, full screen) and expects it back at once, shown in its place; `also`
// checks more after each.
void ExpectMinimiseAndMaximiseUndone(QWidget& window, const std::function<void()>& also = {});

std::ostream& operator<<(std::ostream& out, const BoardView& view);

}  // namespace dezuzo::test

#endif  // DEZUZO_TESTS_UI_FORM_PROBE_H
