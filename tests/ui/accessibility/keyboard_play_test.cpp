/*
 * Checks playing by keyboard: which card an arrow picks, the round that Tab makes, where the focus
 * goes when a card is turned or a message closes, and how held keys, menus and the about dialog
 * respond. CardTowards is tested alone on availability flags; the fixture's tests send key and
 * mouse events to a shown form_ and compare the board, the messages the watcher saw and the focus.
 * Tests that move the focus among cards call EnableKeyboardPlay first, as the cards refuse it
 * until then. After a message the form may be inactive, so tests read form_.focusWidget() and
 * reactivate the window before sending more keys.
 */
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <algorithm>
#include <array>

#include <gtest/gtest.h>

#include "form_probe.h"
#include "message_box_watcher.h"
#include "shown_form.h"
#include "ui/about_dialog.h"
#include "ui/accessibility/keyboard_play.h"
#include "ui/main_window.h"

namespace dezuzo::test {
namespace {

// Starts from a full board and clears the flags of the taken cards, so an empty list leaves every
// card available. The numbers index the array unchecked and must lie in 0 to kCardCount - 1.
std::array<bool, kCardCount> AvailableExcept(std::initializer_list<int> taken) {
  std::array<bool, kCardCount> available;
  available.fill(true);
  for (int card : taken) available[static_cast<std::size_t>(card)] = false;
  return available;
}

// The cards lie in rows of four, 0 to 3, 4 to 7 and 8 to 10, with card 11 under the column of 3
// and 7. Left and Right follow the numbers, while Up and Down look for the nearest available
// column in the next row that has one. With 8, 9 and 10 taken, Down from 4 still finds 11, three
// columns away. -1 means there is no card that way, or that the key is no arrow.
TEST(CardTowards, ArrowsGoToTheNextAvailableCardInTheirDirection) {
  const struct {
    std::initializer_list<int> taken;
    int from;
    Qt::Key key;
    int to;
  } cases[] = {
      {{}, 0, Qt::Key_Right, 1},
      {{}, 3, Qt::Key_Right, 4},  // reading order runs on into the next row
      {{}, 11, Qt::Key_Right, -1},
      {{}, 0, Qt::Key_Left, -1},
      {{1, 2}, 0, Qt::Key_Right, 3},
      {{1, 2}, 3, Qt::Key_Left, 0},
      {{}, 1, Qt::Key_Down, 5},
      {{}, 7, Qt::Key_Down, 11},  // the losing card below the last column
      {{}, 9, Qt::Key_Up, 5},
      {{}, 2, Qt::Key_Up, -1},
      {{5}, 1, Qt::Key_Down, 4},           // nearest of the row, the left one of two as near
      {{4, 5, 6, 7}, 1, Qt::Key_Down, 9},  // an empty row is passed over
      {{8, 9, 10}, 4, Qt::Key_Down, 11},
      {{}, 5, Qt::Key_Space, -1},
  };
  for (const auto& [taken, from, key, to] : cases) {
    EXPECT_EQ(CardTowards(AvailableExcept(taken), from, key), to)
        << "from " << from << " key " << key;
  }
}

class KeyboardPlayTest : public ShownForm {
 protected:
  QWidget* At(const QString& name) { return Control(form_, name); }
  QWidget* Card(int index) {
    // The losing card, 11, goes by another name prefix than the ordinary cards 0 to 10.
    return At(index == 11 ? QStringLiteral("Image3_11") : QStringLiteral("Image1_%1").arg(index));
  }
  // Null while no window of the application is active, so a test must have the window active
  // before it calls Key, which passes this widget straight on.
  static QWidget* Focus() { return QApplication::focusWidget(); }
  static void Key(Qt::Key key) { QTest::keyClick(Focus(), key); }

  // The names of the controls that Tab (or Shift+Tab) visits from Text1 until it comes back.
  QStringList TabRound(Qt::Key key = Qt::Key_Tab) {
    At("Text1")->setFocus();
    QStringList visited{Focus()->objectName()};
    // The longest ring here takes 14 steps: the pass button, twelve cards and Text1 again. The
    // limit of 20 ends a round that never gets back to Text1, which then fails the comparison
    // instead of hanging the test.
    for (int step = 0; step < 20; ++step) {
      Key(key);
      visited.append(Focus()->objectName());
      if (Focus() == At("Text1")) break;
    }
    return visited;
  }

  // Built from form_, which as a member of the base class exists before it. TakeSeen yields the
  // messages since the last call, so each check lists just the new ones.
  MessageBoxWatcher watcher_{form_};
};

TEST_F(KeyboardPlayTest, WithoutItNoCardTakesTheFocus) {
  EXPECT_EQ(TabRound(), (QStringList{"Text1", "Command1", "Text1"}));
  for (int card = 0; card <= 11; ++card) EXPECT_EQ(Card(card)->focusPolicy(), Qt::NoFocus);
}

TEST_F(KeyboardPlayTest, TheCardsFollowThePassButtonInTheTabOrder) {
  form_.EnableKeyboardPlay();
  QStringList expected{"Text1", "Command1"};
  for (int card = 0; card <= 10; ++card) expected.append(QStringLiteral("Image1_%1").arg(card));
  expected << "Image3_11"
           << "Text1";
  EXPECT_EQ(TabRound(), expected);
  EXPECT_EQ(At("Image2")->focusPolicy(), Qt::NoFocus);
}

// The turned cards add up over the rounds: 0, 5 and 10 first, then seven more that leave 9 and 11,
// then 9, which leaves only the losing card in the ring.
TEST_F(KeyboardPlayTest, ShiftTabGoesRoundTheRingOfTabBackwardsTheLosingCardIncluded) {
  form_.EnableKeyboardPlay();
  const struct {
    QList<int> turning;  // ordinary cards turned before the round, besides the earlier rounds'
    QStringList ring;    // by Tab from the count box round to it
  } rounds[] = {
      {{},
       {"Text1", "Command1", "Image1_0", "Image1_1", "Image1_2", "Image1_3", "Image1_4", "Image1_5",
        "Image1_6", "Image1_7", "Image1_8", "Image1_9", "Image1_10", "Image3_11", "Text1"}},
      {{0, 5, 10},
       {"Text1", "Command1", "Image1_1", "Image1_2", "Image1_3", "Image1_4", "Image1_6", "Image1_7",
        "Image1_8", "Image1_9", "Image3_11", "Text1"}},
      {{1, 2, 3, 4, 6, 7, 8}, {"Text1", "Command1", "Image1_9", "Image3_11", "Text1"}},
      {{9}, {"Text1", "Command1", "Image3_11", "Text1"}},
  };
  for (const auto& [turning, ring] : rounds) {
    for (int card : turning) form_.FlipCard(static_cast<CardIndex>(card));
    QStringList backwards = ring;
    // A ring begins and ends with Text1, so its reverse does too and can be compared directly with
    // a round that TabRound starts there.
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(TabRound(Qt::Key_Tab), ring);
    EXPECT_EQ(TabRound(Qt::Key_Backtab), backwards);
  }
}

TEST_F(KeyboardPlayTest, AClickOnACardLeavesTheFocusWhereItWas) {
  form_.EnableKeyboardPlay();
  ASSERT_EQ(Focus(), At("Text1"));
  ClickWidget(Card(5));
  EXPECT_EQ(ReadBoard(form_), (BoardView{"先手", "1", {5}}));
  EXPECT_EQ(Focus(), At("Text1"));
  // The policy is Qt::TabFocus, which leaves out focus by click. Card 5, turned by now, is checked
  // with the rest and keeps the same policy.
  for (int card = 0; card <= 11; ++card) {
    EXPECT_EQ(Card(card)->focusPolicy(), Qt::TabFocus) << "card " << card;
  }
}

TEST_F(KeyboardPlayTest, ArrowsMoveAmongFaceUpCardsAndSpaceOrEnterTurnsOne) {
  form_.EnableKeyboardPlay();
  At("Command1")->setFocus();
  Key(Qt::Key_Tab);
  ASSERT_EQ(Focus(), Card(0));
  Key(Qt::Key_Space);
  EXPECT_EQ(ReadBoard(form_), (BoardView{"先手", "1", {0}}));
  EXPECT_EQ(Focus(), Card(1)) << "a turned card hands the focus on";
  Key(Qt::Key_Down);
  EXPECT_EQ(Focus(), Card(5));
  Key(Qt::Key_Return);
  // Turning 5 has moved the focus on to 6, so Left starts there, skips the turned 5 and lands on
  // 4.
  Key(Qt::Key_Left);
  EXPECT_EQ(Focus(), Card(4));
  Key(Qt::Key_Up);
  EXPECT_EQ(Focus(), Card(1)) << "the turned card above is passed over";

  Key(Qt::Key_Enter);
  // The third card of a turn brings up the message. While it is open the board already names the
  // next player but still shows the count 3; the 0 read below appears once it has closed.
  EXPECT_EQ(watcher_.TakeSeen(), (QList<SeenMessage>{{"後手の番です", {"後手", "3", {0, 1, 5}}}}));
  EXPECT_EQ(ReadBoard(form_), (BoardView{"後手", "0", {0, 1, 5}}));
  // The window manager activates the window again, which gives the focus to its focus child.
  EXPECT_EQ(form_.focusWidget(), Card(2)) << "after the message the focus is on the next card";
  form_.activateWindow();
  // Key needs a focus widget, and there is none until the window is active again.
  ASSERT_TRUE(QTest::qWaitFor([] { return Focus() != nullptr; }));
  // The path is 2 to 3, then 7, then 11.
  for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down}) Key(key);
  EXPECT_EQ(Focus(), Card(11)) << "the losing card is reached by the arrows";
}

// A key held down as the window system delivers it: the first press, then a release and a
// press for each repeat, both with the repeat's one time stamp, then the release. Qt on X marks
// most repeats as auto-repeat and takes some for a real release and a new press; every third
// comes so here. Each event goes where the focus is at that moment, as a real key's events do.
void SendRepeats(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers, int repeats,
                 quint64& time, const QString& text = {}) {
  // With a target, every event goes to that widget; with null, the focus is looked up anew for
  // each event, since a key may move it.
  for (int repeat = 0; repeat < repeats; ++repeat) {
    // Advanced once per repeat, outside the inner loop, so that the release and the press share
    // one time stamp.
    ++time;
    for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
      QWidget* to = target != nullptr ? target : QApplication::focusWidget();
      if (to == nullptr) return;
      // Of nine repeats, numbers 2, 5 and 8 are sent without the auto-repeat flag.
      QKeyEvent event(type, key, modifiers, text, repeat % 3 != 2);
      event.setTimestamp(time);
      QApplication::sendEvent(to, &event);
      // Checked after each event because that very event may have closed the box; sending stops
      // there and the caller sees the box hidden.
      if (target != nullptr && !target->isVisible()) return;
    }
  }
}

// The time is taken by reference and runs on from hold to hold, and through repeats sent from
// inside a message box. From 1000, nine repeats without a box give the press 1001, the repeats
// 1002 to 1010 and the release 1021.
void HoldKey(Qt::Key key, Qt::KeyboardModifiers modifiers, int repeats, quint64& time,
             const QString& text = {}) {
  const auto send = [&](QEvent::Type type) {
    if (QWidget* target = QApplication::focusWidget()) {
      QKeyEvent event(type, key, modifiers, text);
      event.setTimestamp(++time);
      QApplication::sendEvent(target, &event);
    }
  };
  // If this press opens a message box, the call returns only after the box has closed; the repeats
  // below then go to whatever has the focus, or nowhere if nothing has.
  send(QEvent::KeyPress);
  SendRepeats(nullptr, key, modifiers, repeats, time, text);
  // Sets the true release apart from the repeats, whose release and press come at the same time.
  time += 10;
  send(QEvent::KeyRelease);
}

TEST_F(KeyboardPlayTest, AHeldKeyActsOnlyOnItsFirstPress) {
  form_.EnableKeyboardPlay();
  struct Hold {
    const char* where;
    QWidget* focused;  // when the key goes down
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    BoardView after;
    QList<SeenMessage> messages;
    QWidget* focusAfter;
  };
  quint64 time = 1000;
  // The box callback below reads these two by reference, so the loop must set them before each
  // HoldKey; a box then gets repeats of the very key that opened it.
  Qt::Key heldKey = Qt::Key_Return;
  Qt::KeyboardModifiers heldModifiers = Qt::NoModifier;
  QList<bool> boxStayedOpen;
  watcher_.OnEachBox([&](const SeenMessage&) {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    // The box's own focus child is where a real key would go; the box itself stands in when it has
    // none.
    QWidget* ok = box->focusWidget() != nullptr ? box->focusWidget() : box;
    SendRepeats(ok, heldKey, heldModifiers, 9, time);
    boxStayedOpen.append(box->isVisible());
  });
  // The holds build on one another: each expected board includes the cards turned by the holds
  // before it, so their order matters.
  const Hold holds[] = {
      {"card 0", Card(0), Qt::Key_Return, Qt::NoModifier, {"先手", "1", {0}}, {}, Card(1)},
      {"card 1", Card(1), Qt::Key_Enter, Qt::KeypadModifier, {"先手", "2", {0, 1}}, {}, Card(2)},
      {"card 2, the third",
       Card(2),
       Qt::Key_Return,
       Qt::NoModifier,
       {"後手", "0", {0, 1, 2}},
       {{"後手の番です", {"後手", "3", {0, 1, 2}}}},
       Card(3)},
      {"card 3", Card(3), Qt::Key_Space, Qt::NoModifier, {"後手", "1", {0, 1, 2, 3}}, {}, Card(4)},
      {"the pass button",
       At("Command1"),
       Qt::Key_Enter,
       Qt::KeypadModifier,
       {"先手", "0", {0, 1, 2, 3}},
       {{"先手の番です", {"先手", "1", {0, 1, 2, 3}}}},
       At("Command1")},
  };
  for (const Hold& hold : holds) {
    hold.focused->setFocus(Qt::TabFocusReason);
    heldKey = hold.key;
    heldModifiers = hold.modifiers;
    HoldKey(hold.key, hold.modifiers, 9, time);
    EXPECT_EQ(ReadBoard(form_), hold.after) << hold.where;
    EXPECT_EQ(watcher_.TakeSeen(), hold.messages) << hold.where;
    EXPECT_EQ(form_.focusWidget(), hold.focusAfter) << hold.where;
    // A message box may have taken the activation, and the next hold needs a focus widget to
    // receive its press.
    form_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  }
  // Two entries, one for the third card's message and one for the pass button's.
  EXPECT_EQ(boxStayedOpen, (QList<bool>{true, true})) << "the repeats dismissed a message";
}

// In the count box a held key types once for its press and once for each repeat, Space as a
// letter does; the pass button and the cards stay as they were.
TEST_F(KeyboardPlayTest, AHeldKeyTypesIntoTheCountBoxAtEachRepeat) {
  auto* text1 = qobject_cast<QLineEdit*>(At("Text1"));
  quint64 time = 1000;
  const struct {
    Qt::Key key;
    QString typed;
  } holds[] = {{Qt::Key_A, "a"}, {Qt::Key_Space, " "}};
  for (const auto& [key, typed] : holds) {
    text1->clear();
    text1->setFocus(Qt::TabFocusReason);
    // The text travels in the event because a QLineEdit inserts the event's text, not the key
    // code. One press and nine repeats make the ten characters expected below.
    HoldKey(key, Qt::NoModifier, 9, time, typed);
    EXPECT_EQ(ReadBoard(form_), (BoardView{"先手", typed.repeated(10), {}})) << "held " << key;
    EXPECT_EQ(watcher_.TakeSeen(), QList<SeenMessage>{}) << "held " << key;
    EXPECT_EQ(Focus(), text1);
  }
}

TEST_F(KeyboardPlayTest, TheFocusLeavesATurnedCardForTheNextFaceUpOneNeverTheLosingCard) {
  form_.EnableKeyboardPlay();
  ASSERT_EQ(Focus(), At("Text1"));
  Key(Qt::Key_Backtab);
  EXPECT_EQ(Focus(), Card(11)) << "Shift+Tab from the count box reaches it, the ring's last";
  // Left from 11 goes to 10, the last ordinary card; once that is turned, the focus wraps to 0 and
  // skips 11.
  Key(Qt::Key_Left);
  Key(Qt::Key_Space);
  EXPECT_EQ(Focus(), Card(0)) << "from the last card the focus wraps to the first face-up one";
  // Disabled cards read as turned on the board but do not count towards the turn, so the first
  // message below comes after 10, 2 and 3, and the second after 4, 5 and 6.
  for (int card : {0, 1}) Card(card)->setEnabled(false);
  EXPECT_EQ(Focus(), Card(2)) << "a card disabled another way hands the focus on too";
  for (int card = 2; card <= 8; ++card) ClickWidget(Card(card));
  EXPECT_EQ(watcher_.TakeSeen(),
            (QList<SeenMessage>{{"後手の番です", {"後手", "3", {0, 1, 2, 3, 10}}},
                                {"先手の番です", {"先手", "3", {0, 1, 2, 3, 4, 5, 6, 10}}}}));
  form_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  // Cards 7 and 8 have already been clicked in this turn, so turning 9 completes it.
  Card(9)->setFocus(Qt::TabFocusReason);
  Key(Qt::Key_Space);  // the third of the turn, the last ordinary card
  const BoardView allTurned{"後手", "3", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
  EXPECT_EQ(watcher_.TakeSeen(), (QList<SeenMessage>{{"後手の番です", allTurned}}));
  EXPECT_EQ(form_.focusWidget(), At("Command1")) << "with no ordinary card left, the pass button";
  form_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  At("Text1")->setFocus();
  Key(Qt::Key_Backtab);
  EXPECT_EQ(Focus(), Card(11)) << "Shift+Tab, a key of the player's, reaches the card left";
}

TEST_F(KeyboardPlayTest, AfterAMessageTheFocusDoesNotReturnToTheLosingCard) {
  form_.EnableKeyboardPlay();
  Card(11)->setFocus(Qt::TabFocusReason);
  // Clicks leave the focus alone, so it is still on card 11 when the third one brings up the
  // message. Wrapping from there, 0 and 1 are turned, which leaves 2.
  for (int card : {0, 4, 1}) ClickWidget(Card(card));
  EXPECT_EQ(watcher_.TakeSeen(), (QList<SeenMessage>{{"後手の番です", {"後手", "3", {0, 1, 4}}}}));
  EXPECT_EQ(form_.focusWidget(), Card(2)) << "the first face-up card after it, wrapping";
}

TEST_F(KeyboardPlayTest, TheFocusMarkShowsOnlyWhileACardHasTheFocus) {
  // Taken before keyboard play is on, as the reference that the card must match whenever it lacks
  // the focus.
  const QImage unmarked = Card(3)->grab().toImage();
  form_.EnableKeyboardPlay();
  EXPECT_EQ(Card(3)->grab().toImage(), unmarked) << "turning keyboard play on shows nothing";
  Card(3)->setFocus(Qt::TabFocusReason);
  const QImage marked = Card(3)->grab().toImage();
  EXPECT_NE(marked, unmarked);
  EXPECT_EQ(marked.pixel(0, 32), marked.pixel(1, 32)) << "a mark two pixels wide at the edge";
  EXPECT_EQ(marked.pixel(32, 32), unmarked.pixel(32, 32)) << "the picture itself unchanged";
  At("Command1")->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(Card(3)->grab().toImage(), unmarked);
}

TEST_F(KeyboardPlayTest, ComesOnWhenAnAssistiveTechnologyBecomesActive) {
  ASSERT_FALSE(QAccessible::isActive());
  QAccessible::setActive(true);
  EXPECT_EQ(Card(0)->focusPolicy(), Qt::TabFocus);
  // The active state belongs to the whole process, so this also restores what the assertion at the
  // start of the test relies on.
  QAccessible::setActive(false);
  EXPECT_EQ(Card(0)->focusPolicy(), Qt::TabFocus) << "and stays on";
}

TEST_F(KeyboardPlayTest, FocusReturnsAfterAMessageBox) {
  At("Command1")->setFocus();
  Key(Qt::Key_Space);
  EXPECT_EQ(watcher_.TakeSeen().size(), 1);
  EXPECT_EQ(form_.focusWidget(), At("Command1"));
}

TEST_F(KeyboardPlayTest, F10OpensTheFirstMenuAndTheArrowsAndEnterChooseAnEntry) {
  QTest::keyClick(Focus(), Qt::Key_F10);
  auto* mnuGame = form_.findChild<QMenu*>(QStringLiteral("mnuGame"));
  ASSERT_TRUE(mnuGame->isVisible());
  QTest::keyClick(mnuGame, Qt::Key_Right);
  auto* mnuHelp = form_.findChild<QMenu*>(QStringLiteral("mnuHelp"));
  ASSERT_TRUE(mnuHelp->isVisible());
  EXPECT_FALSE(mnuGame->isVisible());
  QTest::keyClick(mnuHelp, Qt::Key_Left);
  ASSERT_TRUE(mnuGame->isVisible());
  // Opened from the keyboard, a menu highlights its first entry.
  for (Qt::Key key : {Qt::Key_Down, Qt::Key_Return}) QTest::keyClick(mnuGame, key);
  // Lets events still queued by the choice run before the messages are read.
  QCoreApplication::processEvents();
  EXPECT_EQ(watcher_.TakeSeen(),
            (QList<SeenMessage>{{"コンピュータからです。", {"先手", "", {}}},
                                {"あなたの番です。", {"先手", "", {0, 1, 2}}}}));
  EXPECT_FALSE(mnuGame->isVisible());
}

// Escape out of a menu opened by a click leaves the menu bar with the keyboard; a click
// elsewhere in the window gives it back to the control that had it, as a second Escape does.
TEST_F(KeyboardPlayTest, AClickInTheWindowTakesTheKeyboardBackFromTheMenuBar) {
  QMenuBar* bar = form_.menuBar();
  auto* mnuGame = form_.findChild<QMenu*>(QStringLiteral("mnuGame"));
  // In the menu bar's own coordinates, as the click on the bar expects.
  const QPoint gameTitle = bar->actionGeometry(mnuGame->menuAction()).center();
  for (const QString& clicked : QStringList{"Image1_5", "Label2", "clientArea"}) {
    SCOPED_TRACE(clicked.toStdString());
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, gameTitle);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mnuGame->isVisible(); }));
    QTest::keyClick(mnuGame, Qt::Key_Escape);
    ASSERT_FALSE(mnuGame->isVisible());
    ASSERT_TRUE(bar->hasFocus()) << "Escape out of the menu leaves the bar with the keyboard";
    ClickWidget(At(clicked));
    EXPECT_FALSE(bar->hasFocus());
    EXPECT_EQ(Focus(), At("Text1"));
  }
  // Of the three places clicked, only the card changes the board.
  EXPECT_EQ(ReadBoard(form_), (BoardView{"先手", "1", {5}}));
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focus(), At("Command1")) << "Tab goes on from the count box, not along the menus";
}

TEST_F(KeyboardPlayTest, EscapeClosesTheAboutDialog) {
  ShowAboutDialog();
  QList<QWidget*> shown = ShownAboutDialogs();
  ASSERT_EQ(shown.size(), 1);
  ASSERT_TRUE(QTest::qWaitForWindowActive(shown[0]));
  QTest::keyClick(shown[0], Qt::Key_Escape);
  // Asks for the list afresh rather than using shown[0], which may not outlive the closing.
  EXPECT_TRUE(ShownAboutDialogs().isEmpty());
}

}  // namespace
}  // namespace dezuzo::test
