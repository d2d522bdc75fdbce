/*
 * Reads the shown game window back through Qt's accessibility interfaces, as a screen reader
 * would, while the game is played on it. Hear() condenses a widget into a Heard value, which the
 * tests compare whole with the expected one. Moves are made either by ClickWidget() or by Press(),
 * which goes through the accessible press action, so both ways can be checked against the same
 * board. Message boxes are followed by a watcher bound to the form, and the tests read its record
 * after the moves. Names and descriptions change with the play, so the order of steps inside a
 * test matters.
 */
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "form_probe.h"
#include "message_box_watcher.h"
#include "shown_form.h"
#include "ui/about_dialog.h"
#include "ui/main_window.h"
#include "ui/picture_box.h"

namespace dezuzo::test {
namespace {

// What a screen reader learns of one control.
struct Heard {
  QAccessible::Role role;
  QString name;
  QString description;
  bool unavailable;
  // Holds no set-focus action: Hear() removes it, so a control with nothing but that action
  // compares equal to {}.
  QStringList actions;

  friend bool operator==(const Heard&, const Heard&) = default;
};

// Lets GoogleTest print both sides of a failed comparison in readable form instead of as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Heard& heard) {
  return out << "{role " << heard.role << ", \"" << heard.name.toStdString() << "\", \""
             << heard.description.toStdString() << "\", "
             << (heard.unavailable ? "unavailable" : "available") << ", actions ["
             << heard.actions.join(QLatin1Char(' ')).toStdString() << "]}";
}

Heard Hear(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  // A widget without an interface gives an empty Heard with role 0 (NoRole), so the comparison
  // fails with a printed value instead of a crash.
  if (accessible == nullptr) return {};
  QStringList actions;
  if (QAccessibleActionInterface* action = accessible->actionInterface()) {
    actions = action->actionNames();
    // Qt offers this action on enabled widgets that accept the focus. It says nothing about play,
    // so it is dropped and a pressable control is left with the press action alone.
    actions.removeAll(QAccessibleActionInterface::setFocusAction());
  }
  // The disabled flag is a wide bit-field; without the explicit bool it would be a narrowing
  // conversion, which the braces do not allow.
  return {accessible->role(), accessible->text(QAccessible::Name),
          accessible->text(QAccessible::Description), bool(accessible->state().disabled), actions};
}

const QStringList kPress = {QAccessibleActionInterface::pressAction()};

class Accessibility : public ShownForm {
 protected:
  QWidget* At(const QString& name) { return Control(form_, name); }
  // Takes the zero-based CardIndex, 0 to 10. The losing card is not reached this way: its control
  // is Image3_11.
  QWidget* Card(int index) { return At(QStringLiteral("Image1_%1").arg(index)); }
  QString CountRead() {
    return QAccessible::queryAccessibleInterface(At(QStringLiteral("Text1")))
        ->text(QAccessible::Value);
  }
  void Press(QWidget* widget) {
    QAccessibleActionInterface* action =
        QAccessible::queryAccessibleInterface(widget)->actionInterface();
    // ASSERT_NE leaves only this helper, not the calling test, which goes on after the failure is
    // recorded.
    ASSERT_NE(action, nullptr);
    action->doAction(QAccessibleActionInterface::pressAction());
  }

  // form_ comes from the base class, so it is built before the watcher that refers to it and
  // outlives it.
  MessageBoxWatcher watcher_{form_};
};

TEST_F(Accessibility, EveryControlOfPlayHasAJapaneseNameAndDescription) {
  const struct {
    QString control;
    Heard heard;
  } cases[] = {
      {"Image3_11",
       {QAccessible::Button, "負けのカード", "青いタコのカード。さわった人の負けです", false,
        kPress}},
      {"Command1",
       {QAccessible::Button, "次の人へ", "この番を終えて、次の人の番にします", false, kPress}},
      {"Text1",
       {QAccessible::EditableText, "枚数", "この番でひっくり返したカードの枚数", false, {}}},
      {"Label2", {QAccessible::StaticText, "手番 先手", "いまカードをめくる人", false, {}}},
      {"Label1", {QAccessible::StaticText, "ひっくり返した数", "", false, {}}},
      {"Image2", {QAccessible::Graphic, "裏返したカードの絵", "", false, {}}},
  };
  for (const auto& [control, heard] : cases) {
    EXPECT_EQ(Hear(At(control)), heard) << control.toStdString();
  }
  // Spoken numbers start at 1: card 0 is heard as "カード 1" and card 10 as "カード 11".
  for (int card = 0; card <= 10; ++card) {
    EXPECT_EQ(Hear(Card(card)),
              (Heard{QAccessible::Button, QStringLiteral("カード %1").arg(card + 1), "表向き",
                     false, kPress}))
        << "card " << card;
  }
}

// A screen reader that reads the window through (Orca's flat review) says the status area's
// names in the order they stand: the box's name must not say the caption again.
TEST_F(Accessibility, TheStatusAreaReadThroughSaysEachWordOnce) {
  QStringList names;
  for (const char* control : {"Frame1", "Label2", "Label1", "Text1", "Command1"}) {
    names << Hear(At(QLatin1String(control))).name;
  }
  EXPECT_EQ(names, (QStringList{"DEZuzo", "手番 先手", "ひっくり返した数", "枚数", "次の人へ"}));
  // A QLabel that has the box as its buddy would show up here as a relation.
  const QAccessibleInterface* box = QAccessible::queryAccessibleInterface(At("Text1"));
  EXPECT_TRUE(box->relations(QAccessible::AllRelations).isEmpty())
      << "a label that names the box would be said instead of its name";
}

TEST_F(Accessibility, ATurnedCardSaysSoAndIsUnavailableWhileTheOthersStayFaceUp) {
  ClickWidget(Card(4));
  EXPECT_EQ(Hear(Card(4)), (Heard{QAccessible::Button, "カード 5", "裏返し済み", true, {}}));
  // The first and last ordinary cards and both neighbours of card 4, so a mix-up by one would
  // show.
  for (int card : {0, 3, 5, 10}) {
    EXPECT_EQ(Hear(Card(card)).description, "表向き。ひっくり返した数 1") << "card " << card;
  }
  EXPECT_EQ(CountRead(), "1");
  EXPECT_FALSE(Hear(At("Image3_11")).unavailable) << "the losing card is never turned";
}

// A screen reader says only the name and description of the control that takes the focus from
// a card turned by keys: a face-up card or the pass button.
TEST_F(Accessibility, TheCardsAndThePassButtonTellTheTurnsCount) {
  const auto described = [this] {
    QStringList seen{Hear(At("Command1")).description};
    for (int card = 0; card <= 10; ++card) seen << Hear(Card(card)).description;
    return seen << Hear(At("Image3_11")).description;
  };
  // An empty count means none has been shown yet and adds no tail; "0" after a pass does add one.
  // With count "1" and card 4 turned, the button and the other ordinary cards end in "。ひっくり返した数
  // 1", while card 4 says only "裏返し済み" and the losing card keeps its fixed text.
  const auto expected = [](const QString& count, QList<int> turned) {
    const QString tail = count.isEmpty() ? QString() : "。ひっくり返した数 " + count;
    QStringList seen{"この番を終えて、次の人の番にします" + tail};
    for (int card = 0; card <= 10; ++card) {
      seen << (turned.contains(card) ? QStringLiteral("裏返し済み") : "表向き" + tail);
    }
    return seen << "青いタコのカード。さわった人の負けです";
  };
  // The rows build on each other in one window: the pass sets the count to 0, but the turned cards
  // stay. No turn reaches three flips, so the Command1 row is the only one that opens a box.
  const struct {
    const char* click;
    QString count;
    QList<int> turned;
  } steps[] = {
      {nullptr, "", {}},         {"Image1_4", "1", {4}},       {"Image1_6", "2", {4, 6}},
      {"Command1", "0", {4, 6}}, {"Image1_0", "1", {0, 4, 6}},
  };
  for (const auto& [click, count, turned] : steps) {
    if (click != nullptr) ClickWidget(At(QLatin1String(click)));
    EXPECT_EQ(described(), expected(count, turned)) << (click != nullptr ? click : "at the start");
  }
  EXPECT_EQ(watcher_.TakeSeen().size(), 1) << "the pass's message";
}

TEST_F(Accessibility, TheCountBoxIsTextAndClaimsNoValueRange) {
  QWidget* text1 = At("Text1");
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(text1);
  // Qt gives every value Increase and Decrease actions, which could only rewrite the box.
  EXPECT_EQ(box->valueInterface(), nullptr);
  text1->setFocus();
  QTest::keyClicks(text1, QStringLiteral("99"));
  ASSERT_NE(box->textInterface(), nullptr);
  EXPECT_EQ(box->textInterface()->text(0, box->textInterface()->characterCount()), "99");
  EXPECT_EQ(CountRead(), "99");
  // The rules count in MatchState and never read the box, so the typed 99 gives 1 here and not
  // 100.
  ClickWidget(Card(0));
  EXPECT_EQ(CountRead(), "1") << "the game's count replaces what was typed";
}

// Every message box tells a screen reader, after its text, which cards turned since the last box,
// after the side that turned them, and the count last shown: the computer's cards, which nothing
// else names, and the cards of a turn that the pass button or the third card ends. A card turned
// again is no news.
TEST(BoxDescriptions, NameTheCardsTurnedSinceTheLastBoxAndTheCount) {
  // A box tells what happened before it opened. In "the computer opens", cards 0 to 2 turn after
  // the first box, so the second one names them. The side is the one that turned the cards, not
  // the one now to move: card 8 is credited to "後手" although the label has already gone back to
  // "先手". In "the person opens" the computer flips 0 to 2, but card 1 is no news, so only 2 and 3
  // are named.
  const struct {
    const char* play;
    QStringList steps;               // controls clicked and menu entries chosen, in order
    std::vector<std::string> heard;  // each box's text and description
  } plays[] = {
      {"two players",
       {"Image1_0", "Image1_1", "Command1", "Command1", "Image1_4", "Image1_5", "Image1_6"},
       {"後手の番です / 先手 カード 1、カード 2 裏返し済み。ひっくり返した数 2", "先手の番です / ",
        "後手の番です / 先手 カード 5、カード 6、カード 7 裏返し済み。ひっくり返した数 3"}},
      {"the computer opens",
       {"mnuPlay_1", "Image1_7", "Command1", "Command1"},
       {"コンピュータからです。 / ",
        "あなたの番です。 / 先手 カード 1、カード 2、カード 3 裏返し済み",
        "どうしようかな・・・ / 後手 カード 8 裏返し済み。ひっくり返した数 1",
        "あなたの番です / 先手 カード 4、カード 5、カード 6、カード 7 裏返し済み",
        "ここをひっくり返して・・・ / ",
        "あなたの番です / 先手 カード 9、カード 10、カード 11 裏返し済み"}},
      {"the person opens",
       {"mnuPlay_0", "Image1_0", "Command1"},
       {"あなたからです。 / ", "まずはこうして / 先手 カード 1 裏返し済み。ひっくり返した数 1",
        "あなたの番です / 後手 カード 2、カード 3 裏返し済み"}},
  };
  for (const auto& [play, steps, heard] : plays) {
    // A fresh window for each play, because a game's state is never reset.
    Form1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    MessageBoxWatcher watcher(form);
    std::vector<std::string> described;
    // The description is read inside the callback, while the box is still the active modal widget.
    watcher.OnEachBox([&](const SeenMessage& seen) {
      described.push_back(
          (seen.text + " / " + QApplication::activeModalWidget()->accessibleDescription())
              .toStdString());
    });
    for (const QString& step : steps) {
      // Steps mix menu entries and controls; a name that belongs to a QAction is triggered, any
      // other is clicked.
      if (auto* entry = form.findChild<QAction*>(step)) {
        entry->trigger();
        QCoreApplication::processEvents();  // the entries' rules run queued
      } else {
        ClickWidget(Control(form, step));
      }
    }
    EXPECT_EQ(described, heard) << play;
  }
}

TEST_F(Accessibility, TheTurnLabelNamesTheSideToMoveAfterEveryPass) {
  ClickWidget(At("Command1"));
  EXPECT_EQ(Hear(At("Label2")).name, "手番 後手");
  EXPECT_EQ(CountRead(), "0");
  ClickWidget(At("Command1"));
  EXPECT_EQ(Hear(At("Label2")).name, "手番 先手");
  ASSERT_EQ(watcher_.TakeSeen().size(), 2);
}

TEST_F(Accessibility, PressingACardThroughTheReaderReturnsAtOnceAndPlaysItLikeAClick) {
  Press(Card(7));
  EXPECT_EQ(ReadBoard(form_), (BoardView{"先手", "", {}})) << "the move runs after the press";
  EXPECT_TRUE(QTest::qWaitFor([&] { return ReadBoard(form_) == BoardView{"先手", "1", {7}}; }));
  Press(Card(7));
  // There is no event to wait for when nothing should happen, so a fixed pause gives a wrongly
  // queued move time to run.
  QTest::qWait(300);
  EXPECT_EQ(ReadBoard(form_), (BoardView{"先手", "1", {7}})) << "a turned card cannot be pressed";
  Press(Card(8));
  EXPECT_TRUE(QTest::qWaitFor([&] { return ReadBoard(form_) == BoardView{"先手", "2", {7, 8}}; }));

  Press(Card(9));
  EXPECT_TRUE(watcher_.TakeSeen().isEmpty())
      << "the press returns before the message box of the third card opens";
  QList<SeenMessage> seen;
  // Each poll adds what it took to the list, so the message that ends the wait is still there to
  // compare.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !(seen += watcher_.TakeSeen()).isEmpty(); }));
  // The board as it stood with the box open: PassTurn() changes the label before the message and
  // clears the count after it, hence "後手" together with "3".
  EXPECT_EQ(seen, (QList<SeenMessage>{{"後手の番です", {"後手", "3", {7, 8, 9}}}}));
  EXPECT_EQ(ReadBoard(form_), (BoardView{"後手", "0", {7, 8, 9}}));
}

TEST_F(Accessibility, APressBehindAModalWindowDoesNothingLikeAClickThere) {
  QDialog box;
  box.setWindowModality(Qt::ApplicationModal);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  for (const char* control : {"Image1_0", "Command1"}) Press(At(QLatin1String(control)));
  // The ordinary click is the yardstick: it must be blocked by the modal window just as the
  // presses are.
  ClickWidget(Card(1));
  QTest::qWait(300);
  EXPECT_EQ(ReadBoard(form_), (BoardView{"先手", "", {}}));
  box.close();
  QTest::qWait(300);
  EXPECT_EQ(ReadBoard(form_), (BoardView{"先手", "", {}})) << "the presses are not kept for later";
  EXPECT_TRUE(watcher_.TakeSeen().isEmpty());
}

TEST_F(Accessibility, TheBackPictureHolderIsOutOfSightUntilTheWindowUncoversIt) {
  auto seen = [this] {
    const QAccessible::State state = QAccessible::queryAccessibleInterface(At("Image2"))->state();
    // The casts turn the state's bit-fields into plain bools, like those in the expected pairs.
    return std::pair{bool(state.invisible), bool(state.offscreen)};
  };
  EXPECT_EQ(seen(), std::pair(true, true));
  // Only the width changes. The new state may arrive with later events, so it is polled for.
  form_.resize(460, form_.height());
  EXPECT_TRUE(QTest::qWaitFor([&] { return seen() == std::pair(false, false); }));
}

TEST_F(Accessibility, TheAboutDialogIsADialogWhoseTextsReadAsShown) {
  ShowAboutDialog();
  const QList<QWidget*> shown = ShownAboutDialogs();
  // Must stop the test on failure, since shown[0] is used below.
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(shown[0])->role(), QAccessible::Dialog);
  EXPECT_EQ(Hear(shown[0]).description, "Escキーで閉じます")
      << "inside it Tab and Return say nothing";
  EXPECT_EQ(Hear(Control(*shown[0], "lblTitle")).name, "Dezuzo Ver 0.4");
  EXPECT_EQ(Hear(Control(*shown[0], "lblMessage")).name,
            "このソフトはフリーウェアです。\n© 2026 DEZuzo developers")
      << "two lines, not one line with a carriage return";
}

TEST_F(Accessibility, PicturesOutsideTheGameWindowAreQtsOwnButtons) {
  QWidget other;
  // Declared after its parent, so it is destroyed first and the parent does not delete it again.
  PictureBox box(QPixmap(8, 8), &other);
  // The same object name as the picture holder in the game window, which is heard there as a
  // Graphic with a Japanese name. Here the name alone must not bring that about.
  box.setObjectName(QStringLiteral("Image2"));
  EXPECT_EQ(Hear(&box), (Heard{QAccessible::Button, "", "", false, kPress}));
}

}  // namespace
}  // namespace dezuzo::test
