#ifndef DEZUZO_UI_MAIN_WINDOW_H
#define DEZUZO_UI_MAIN_WINDOW_H

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game/card.h"
#include "game/clock_random_source.h"
#include "game/match_state.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace dezuzo {

class KeyboardPlay;
class PictureBox;

// The game window: the board with its status area and pass button, and the menus. It owns the
// match, turns the user's clicks into rule calls and carries out the rules' window operations;
// it holds no rule of its own.
class Form1 : public QMainWindow, public GameWindow {
  Q_OBJECT

 public:
  // The computer draws from a clock-seeded source of the window's own.
  explicit Form1(QWidget* parent = nullptr);
  // The computer draws from `random`, which must outlive the window.
  explicit Form1(RandomSource& random, QWidget* parent = nullptr);

  void SetTurnLabel(const std::string& text) override;
  std::string GetTurnLabel() const override;
  void ShowTurnFlips(std::int16_t flipsThisTurn) override;
  void FlipCard(CardIndex card) override;
  void ShowMessage(const std::string& text) override;
  [[noreturn]] void EndProgram() override;

  // Lets the cards be played from the keyboard (see KeyboardPlay); it also comes on by itself
  // when an assistive technology becomes active.
  void EnableKeyboardPlay();

 protected:
  // Where keyboard play keeps the focus off the losing card (see KeyboardPlay::MoveFocus).
  bool focusNextPrevChild(bool next) override;

 private:
  void BuildMenus();
  void BuildStatusArea(QWidget* client);
  void BuildCards(QWidget* client);
  void BuildKeyboardPlay();

  ClockRandomSource ownRandom_;
  Match match_;
  QLabel* label2_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QPushButton* command1_ = nullptr;
  std::array<PictureBox*, kLastOrdinaryCard + 1> image1_{};
  PictureBox* image2_ = nullptr;
  PictureBox* image3_ = nullptr;
  KeyboardPlay* keyboardPlay_ = nullptr;
  // What changed on the board since the last message box, for a screen reader to hear with the
  // next one: the cards turned, in order, in runs of one side each (the side, then the cards'
  // names), and the count last shown.
  QList<QStringList> turnedSinceBox_;
  std::optional<std::int16_t> countSinceBox_;
};

}  // namespace dezuzo

#endif  // DEZUZO_UI_MAIN_WINDOW_H
