/*
 * Plays the game through the shown window with clicks, keys and direct calls, and compares the
 * board and the message boxes after each action. Most tests read the board as three parts: whose
 * turn it is, the text of the count and the list of flipped cards. Sequences of turns go through
 * RunSteps, while the rules for flipping cards are tested by calling the window's flip methods
 * directly. The watcher answers the boxes, so an action that opens one returns only after its OK
 * has been clicked.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "form_probe.h"
#include "message_box_watcher.h"
#include "play_steps.h"
#include "shown_form.h"
#include "ui/main_window.h"
#include "ui/picture_box.h"

namespace dezuzo::test {
namespace {

class Play : public ShownForm {
 protected:
  QWidget* At(const char* name) { return Control(form_, QLatin1String(name)); }
  // Gives null if the control is not a PictureBox.
  PictureBox* Card(int index) {
    return qobject_cast<PictureBox*>(Control(form_, QStringLiteral("Image1_%1").arg(index)));
  }

  // Installed before the test body runs, so no box opened by a test is left waiting for a user.
  MessageBoxWatcher watcher_{form_};
};

TEST_F(Play, StartsWithTheFirstPlayerAnEmptyCountAndEveryCardFaceUp) {
  // The count starts as empty text, not "0"; a "0" appears only after a turn has passed.
  EXPECT_EQ(ReadBoard(form_), (BoardView{"先手", "", {}}));
  EXPECT_TRUE(At("Image3_11")->isEnabled());
  EXPECT_TRUE(At("Image2")->isEnabled());
  EXPECT_TRUE(watcher_.TakeSeen().isEmpty()) << "the window start shows nothing";
}

TEST_F(Play, TwoPlayersPlayATurnEachByClicks) {
  auto click = [this](const char* name) { return [this, name] { ClickWidget(At(name)); }; };
  // The box that announces a turn opens midway through the change: the turn already names the next
  // player, but the count is still the old one. After the third flip it shows "3" behind the box
  // and "0" once that is closed. The pass button takes the same course from a count of "1".
  // Flipped cards stay flipped across turns.
  RunSteps(watcher_, form_,
           {
               {"first flip", click("Image1_0"), {}, {"先手", "1", {0}}},
               {"second flip", click("Image1_1"), {}, {"先手", "2", {0, 1}}},
               {"a flipped card ignores the click", click("Image1_1"), {}, {"先手", "2", {0, 1}}},
               {"the third flip passes the turn",
                click("Image1_4"),
                {{"後手の番です", {"後手", "3", {0, 1, 4}}}},
                {"後手", "0", {0, 1, 4}}},
               {"the second player flips", click("Image1_5"), {}, {"後手", "1", {0, 1, 4, 5}}},
               {"the pass button passes the turn",
                click("Command1"),
                {{"先手の番です", {"先手", "1", {0, 1, 4, 5}}}},
                {"先手", "0", {0, 1, 4, 5}}},
           });
}

TEST_F(Play, AFlippedCardShowsImage2sPictureInFullColourAndIgnoresClicks) {
  auto* image2 = qobject_cast<PictureBox*>(At("Image2"));
  ASSERT_NE(image2, nullptr);
  // Taken before the flip, to prove below that the card's look really changes.
  const QImage front = Card(3)->grab().toImage();

  GameWindow& window = form_;
  window.FlipCard(3);
  PictureBox* card = Card(3);
  EXPECT_FALSE(card->isEnabled());
  EXPECT_EQ(card->picture().toImage(), image2->picture().toImage());
  EXPECT_EQ(card->grab().toImage(), image2->grab().toImage()) << "drawn as Image2, not greyed";
  EXPECT_NE(card->grab().toImage(), front);
  // The card keeps its place and size when its picture is replaced.
  EXPECT_EQ(card->geometry(), QRect(280, 104, 64, 64));

  // Both ways of flipping the card again are tried: a click, which the disabled control ignores,
  // and a direct call.
  ClickWidget(card);
  window.FlipCard(3);
  EXPECT_TRUE(watcher_.TakeSeen().isEmpty());
  // The count is still empty because FlipCard was called directly; a first flip by click sets it
  // to "1".
  EXPECT_EQ(ReadBoard(form_), (BoardView{"先手", "", {3}}))
      << "a click on a flipped card runs nothing; flipping it again changes nothing";
}

TEST_F(Play, FlipCardTouchesOnlyOrdinaryCards) {
  auto* losing = qobject_cast<PictureBox*>(At("Image3_11"));
  const QImage losingPicture = losing->picture().toImage();
  GameWindow& window = form_;
  // The ordinary cards are 0 to 10, so -1 and 11 lie just outside them. 11 is also the number in
  // the losing card's name, which is why that card is checked for changes afterwards.
  for (const CardIndex outside : {CardIndex{-1}, CardIndex{11}, CardIndex{12}, CardIndex{-32768}}) {
    window.FlipCard(outside);
  }
  EXPECT_EQ(ReadBoard(form_).flippedCards, QList<int>{});
  EXPECT_TRUE(losing->isEnabled());
  EXPECT_EQ(losing->picture().toImage(), losingPicture);
}

TEST_F(Play, FlipCardRangeFlipsFromFirstToLastInclusive) {
  struct Range {
    CardIndex first, last;
    QList<int> flipped;
  };
  // The ranges run on one window, so the flips add up. 3 to 2 is empty because the first index is
  // past the last, 5 to 5 flips one card, and 8 to 10 adds three to the 5 already flipped.
  const Range ranges[] = {{3, 2, {}}, {5, 5, {5}}, {8, 10, {5, 8, 9, 10}}};
  GameWindow& window = form_;
  for (const Range& range : ranges) {
    window.FlipCardRange(range.first, range.last);
    EXPECT_EQ(ReadBoard(form_).flippedCards, range.flipped) << range.first << ".." << range.last;
  }
}

TEST_F(Play, FocusStartsInText1AndTabGoesToCommand1AndBack) {
  auto* text1 = qobject_cast<QLineEdit*>(At("Text1"));
  auto* command1 = qobject_cast<QPushButton*>(At("Command1"));
  ASSERT_NE(text1, nullptr);
  ASSERT_NE(command1, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), text1);
  EXPECT_FALSE(command1->isDefault());
  EXPECT_FALSE(command1->autoDefault());

  QList<QWidget*> takesFocus;
  // The search covers the central widget only, so the menu bar plays no part. The comparison below
  // also fixes the order in which the two controls are found.
  for (QWidget* widget : form_.centralWidget()->findChildren<QWidget*>()) {
    if (widget->focusPolicy() != Qt::NoFocus) takesFocus.append(widget);
  }
  EXPECT_EQ(takesFocus, (QList<QWidget*>{text1, command1}));

  // The letters give the field a content that can be recognised later, both after Enter and Escape
  // and behind the message box.
  QTest::keyClicks(text1, QStringLiteral("ab"));
  QTest::keyClick(text1, Qt::Key_Return);
  QTest::keyClick(text1, Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(text1, Qt::Key_Escape);
  EXPECT_TRUE(watcher_.TakeSeen().isEmpty())
      << "Enter and Escape in Text1 press nothing: the window has no default or cancel button";
  EXPECT_EQ(text1->text(), QStringLiteral("ab")) << "typed text stays";

  // Each key goes to whichever widget has the focus at that moment, as it would for a user. With
  // two stops, Tab wraps from Command1 to Text1, and Backtab from Text1 wraps to Command1.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), command1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), text1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), command1);

  QTest::keyClick(command1, Qt::Key_Space);
  // The typed "ab" still stands in the count behind the box; the new turn replaces it with "0"
  // after the box closes.
  EXPECT_EQ(watcher_.TakeSeen(), (QList<SeenMessage>{{"後手の番です", {"後手", "ab", {}}}}))
      << "Space on the pass button passes the turn";
  EXPECT_EQ(ReadBoard(form_), (BoardView{"後手", "0", {}}));
}

// Enter and the keypad's Enter press the focused pass button as Space does.
TEST_F(Play, EnterOnThePassButtonPassesTheTurn) {
  auto* command1 = qobject_cast<QPushButton*>(At("Command1"));
  ASSERT_NE(command1, nullptr);
  command1->setFocus();
  int passes = 0;
  // Counting the signal shows that one key press makes one click, which the turn alone would not
  // prove: three clicks would also end with the other player.
  QObject::connect(command1, &QPushButton::clicked, [&passes] { ++passes; });
  RunSteps(watcher_, form_,
           {
               {"Return",
                [command1] { QTest::keyClick(command1, Qt::Key_Return); },
                {{"後手の番です", {"後手", "", {}}}},
                {"後手", "0", {}}},
               {"the keypad's Enter",
                [command1] { QTest::keyClick(command1, Qt::Key_Enter, Qt::KeypadModifier); },
                {{"先手の番です", {"先手", "0", {}}}},
                {"先手", "0", {}}},
               {"Escape",
                [command1] { QTest::keyClick(command1, Qt::Key_Escape); },
                {},
                {"先手", "0", {}}},
           });
  // Two for three keys: Escape does not press the button.
  EXPECT_EQ(passes, 2) << "one press per key";
  EXPECT_FALSE(command1->isDefault());
  EXPECT_FALSE(command1->autoDefault());
}

TEST_F(Play, ClosingTheWindowAsksNothing) {
  form_.close();
  // Lets anything queued by the close run first, so that a late message box would be noticed.
  QCoreApplication::processEvents();
  EXPECT_FALSE(form_.isVisible());
  EXPECT_TRUE(watcher_.TakeSeen().isEmpty());
}

}  // namespace
}  // namespace dezuzo::test
