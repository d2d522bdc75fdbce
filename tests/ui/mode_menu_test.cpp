/*
 * Drives the menu bar's entries and checks what each one sets going. One test compares the whole
 * menu tree with a table; the others trigger an entry by its object name and compare the message
 * boxes and the board with the expected ones. The game modes are told apart by what follows the
 * choice: an announcement alone, scripted computer moves, or plain turns between two players. The
 * watcher has to be in place before an entry is chosen, since it is what dismisses the boxes.
 */
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <vector>

#include <gtest/gtest.h>

#include "form_probe.h"
#include "message_box_watcher.h"
#include "play_steps.h"
#include "shown_form.h"
#include "ui/main_window.h"

namespace dezuzo::test {
namespace {

class ModeMenu : public ShownForm {
 protected:
  // Triggers the action directly, without opening its menu. A failed ASSERT leaves only this
  // helper, so the calling test carries on.
  void Choose(const char* entry) {
    auto* action = form_.findChild<QAction*>(QLatin1String(entry));
    ASSERT_NE(action, nullptr) << entry;
    action->trigger();
    QCoreApplication::processEvents();  // the entry's rule runs once the menu has closed
  }

  // As a member of the derived fixture, the watcher is built after the base class and destroyed
  // before it.
  MessageBoxWatcher watcher_{form_};
};

// The menu bar's tree: menus in order, their entries in order, exact captions, and no
// mnemonic, shortcut, check mark or separator anywhere.
TEST_F(ModeMenu, TheMenusHoldExactlyTheirEntries) {
  struct MenuRow {
    const char* name;
    const char* caption;
    std::vector<std::pair<const char*, const char*>> entries;
  };
  const MenuRow menus[] = {
      {"mnuGame",
       "ｹﾞｰﾑ",
       {{"mnuPlay_0", "１人であそぶ(先手)"},
        {"mnuPlay_1", "１人であそぶ(後手)"},
        {"mnuPlay_2", "２人であそぶ"}}},
      {"mnuHelp", "ﾍﾙﾌﾟ", {{"mnuVer", "ﾊﾞｰｼﾞｮﾝ情報"}}},
  };
  const QList<QAction*> bar = form_.menuBar()->actions();
  // This has to be an ASSERT: the loop indexes menus with the bar's positions, and the table has
  // just two rows.
  ASSERT_EQ(bar.size(), 2);
  for (qsizetype m = 0; m < bar.size(); ++m) {
    const MenuRow& row = menus[m];
    SCOPED_TRACE(row.name);
    QMenu* menu = bar[m]->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QLatin1String(row.name));
    EXPECT_EQ(menu->title(), QString::fromUtf8(row.caption));
    EXPECT_EQ(bar[m]->text(), QString::fromUtf8(row.caption));
    const QList<QAction*> entries = menu->actions();
    // Stopping on a different size also keeps row.entries[e] within its range below.
    ASSERT_EQ(entries.size(), static_cast<qsizetype>(row.entries.size()));
    for (qsizetype e = 0; e < entries.size(); ++e) {
      const QAction* entry = entries[e];
      SCOPED_TRACE(row.entries[e].first);
      EXPECT_EQ(entry->objectName(), QLatin1String(row.entries[e].first));
      EXPECT_EQ(entry->text(), QString::fromUtf8(row.entries[e].second));
      EXPECT_FALSE(entry->isSeparator());
      EXPECT_FALSE(entry->isCheckable());
      EXPECT_TRUE(entry->shortcuts().isEmpty());
      EXPECT_TRUE(entry->isEnabled());
      EXPECT_TRUE(entry->isVisible());
      EXPECT_EQ(entry->menu(), nullptr);
    }
    // The menu's own action joins its entries, so the caption on the bar is searched for '&' too.
    QList<QAction*> captioned = entries;
    captioned.append(bar[m]);
    for (const QAction* action : captioned) {
      EXPECT_FALSE(action->text().contains(QLatin1Char('&'))) << "no mnemonic";
    }
  }
}

TEST_F(ModeMenu, PlayingFirstAloneAnnouncesItAndChangesNothingOnTheBoard) {
  // The board expected behind the box and the one afterwards are the same as at the start.
  RunSteps(watcher_, form_,
           {{"１人であそぶ(先手)",
             [this] { Choose("mnuPlay_0"); },
             {{"あなたからです。", {"先手", "", {}}}},
             {"先手", "", {}}}});
}

TEST_F(ModeMenu, PlayingSecondAloneLetsTheComputerOpenAndReplyByItsScript) {
  auto click = [this](int card) {
    return [this, card] { ClickWidget(Control(form_, QStringLiteral("Image1_%1").arg(card))); };
  };
  const QList<int> opening = {0, 1, 2};
  // The boards pin down the order of events. Cards 0 to 2 are already flipped when the second box
  // opens, but the turn changes only after it closes. On the player's third flip the first box
  // still sees six cards and the count "3"; cards 3 to 6 are flipped before the next box, and the
  // turn and the count "0" come after that one.
  RunSteps(watcher_, form_,
           {
               {"１人であそぶ(後手)",
                [this] { Choose("mnuPlay_1"); },
                {{"コンピュータからです。", {"先手", "", {}}},
                 {"あなたの番です。", {"先手", "", opening}}},
                {"後手", "", opening}},
               {"flip 7", click(7), {}, {"後手", "1", {0, 1, 2, 7}}},
               {"flip 8", click(8), {}, {"後手", "2", {0, 1, 2, 7, 8}}},
               {"flip 9 ends the turn and the computer replies",
                click(9),
                {{"どうしようかな・・・", {"先手", "3", {0, 1, 2, 7, 8, 9}}},
                 {"あなたの番です", {"先手", "3", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}}},
                {"後手", "0", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}},
           });
}

TEST_F(ModeMenu, PlayingWithTwoPeopleKeepsTwoPlayerTurns) {
  // After the pass a single box names the next player and no computer move follows. The count is
  // still empty behind the box and becomes "0" once it is closed.
  RunSteps(watcher_, form_,
           {
               {"２人であそぶ", [this] { Choose("mnuPlay_2"); }, {}, {"先手", "", {}}},
               {"pass",
                [this] { ClickWidget(Control(form_, QStringLiteral("Command1"))); },
                {{"後手の番です", {"後手", "", {}}}},
                {"後手", "0", {}}},
           });
}

TEST_F(ModeMenu, TheVersionEntryOpensTheAboutDialog) {
  Choose("mnuVer");
  // The dialog is still shown after Choose has returned, so opening it does not hold up the
  // caller. The watcher records QMessageBox objects only, hence its empty list.
  EXPECT_EQ(ShownAboutDialogs().size(), 1);
  EXPECT_TRUE(watcher_.TakeSeen().isEmpty());
}

}  // namespace
}  // namespace dezuzo::test
