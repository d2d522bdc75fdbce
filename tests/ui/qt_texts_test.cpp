#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTranslator>

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "form_probe.h"
#include "message_box_watcher.h"
#include "shown_form.h"

namespace dezuzo::test {
namespace {

// The entries of the count box's context menu without their mnemonics and shortcuts.
QStringList ContextMenuTexts(QLineEdit* box) {
  const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    QString text = action->text().split(QLatin1Char('\t')).front();
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)"))).remove(QLatin1Char('&'));
    texts.append(text.trimmed());
  }
  return texts;
}

class QtTexts : public ShownForm {};

// Qt's own texts come from its Japanese translations, which the application's setup (run by
// the tests' main as by the program's) installs whatever the locale the tests run under (ctest
// sets none); the message boxes' button keeps its caption "OK".
TEST_F(QtTexts, TheCountBoxsMenuIsJapaneseAndTheMessageBoxKeepsOK) {
  auto* text1 = qobject_cast<QLineEdit*>(Control(form_, QStringLiteral("Text1")));
  ASSERT_NE(text1, nullptr);
  text1->setText(QStringLiteral("12"));
  text1->selectAll();
  const QList<QTranslator*> translators =
      QCoreApplication::instance()->findChildren<QTranslator*>();
  ASSERT_FALSE(translators.isEmpty()) << "Qt's Japanese translations are not installed";
  const QStringList japanese = ContextMenuTexts(text1);
  // The same menu without the translations, for what each entry says in English.
  for (QTranslator* translator : translators) QCoreApplication::removeTranslator(translator);
  const QStringList english = ContextMenuTexts(text1);
  for (QTranslator* translator : translators) QCoreApplication::installTranslator(translator);
  ASSERT_TRUE(english.contains(QStringLiteral("Copy"))) << english.join(u'|').toStdString();
  ASSERT_EQ(japanese.size(), english.size());
  for (qsizetype i = 0; i < japanese.size(); ++i) {
    SCOPED_TRACE(english[i].toStdString());
    EXPECT_NE(japanese[i], english[i]);
    EXPECT_TRUE(std::any_of(japanese[i].begin(), japanese[i].end(), [](QChar c) {
      return c.unicode() >= 0x3000;
    })) << japanese[i].toStdString();
  }

  MessageBoxWatcher watcher(form_);  // checks that the button reads "OK"
  ClickWidget(Control(form_, QStringLiteral("Command1")));
  EXPECT_EQ(watcher.TakeSeen().size(), 1);
}

}  // namespace
}  // namespace dezuzo::test
