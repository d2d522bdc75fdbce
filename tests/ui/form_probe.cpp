/*
 * Reads and drives the windows from outside, finding widgets by object name in Qt's widget tree.
 * ReadBoard builds its view through Control, and the About helpers search the application's
 * top-level windows by name, so a test need not keep a pointer to a dialog.
 */
#include "form_probe.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "ui/about_dialog.h"

namespace dezuzo::test {

QWidget* Control(const QWidget& window, const QString& name) {
  auto* control = window.findChild<QWidget*>(name);
  // This does not stop the function: the failure is recorded and null is returned, so callers have
  // to check the pointer before using it.
  EXPECT_NE(control, nullptr) << "no control " << name.toStdString();
  return control;
}

BoardView ReadBoard(const QWidget& form) {
  BoardView view;
  if (auto* label = qobject_cast<QLabel*>(Control(form, QStringLiteral("Label2")))) {
    view.turnLabel = label->text();
  }
  if (auto* text = qobject_cast<QLineEdit*>(Control(form, QStringLiteral("Text1")))) {
    view.flips = text->text();
  }
  // Cards are visited in ascending order, so an expected list must be ascending too; the losing
  // card 11 is not part of the view.
  for (int card = 0; card <= 10; ++card) {
    QWidget* image = Control(form, QStringLiteral("Image1_%1").arg(card));
    if (image != nullptr && !image->isEnabled()) view.flippedCards.append(card);
  }
  return view;
}

void ClickWidget(QWidget* widget) {
  // Leaves only this function; the calling test goes on with the failure recorded.
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

FrmVer* OpenAboutDialog() {
  ShowAboutDialog();
  const QList<QWidget*> shown = ShownAboutDialogs();
  return shown.size() == 1 ? qobject_cast<FrmVer*>(shown.front()) : nullptr;
}

QList<QWidget*> ShownAboutDialogs() {
  QList<QWidget*> shown;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == QLatin1String("FrmVer") && window->isVisible()) {
      shown.append(window);
    }
  }
  return shown;
}

void CloseAboutDialogs() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == QLatin1String("FrmVer")) window->close();
  }
  // Qt holds deferred deletions back until control returns to the event loop; this delivers them
  // now, so no closed dialog lingers into the next check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ExpectMinimiseAndMaximiseUndone(QWidget& window, const std::function<void()>& also) {
  const QRect place = window.geometry();
  for (const Qt::WindowState state :
       {Qt::WindowMinimized, Qt::WindowMaximized, Qt::WindowFullScreen}) {
    SCOPED_TRACE(state);
    window.setWindowState(state);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.windowState() == Qt::WindowNoState; }))
        << "still in state " << window.windowState();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), place);
    if (also) also();
  }
}

std::ostream& operator<<(std::ostream& out, const BoardView& view) {
  out << "{label \"" << view.turnLabel.toStdString() << "\", flips \"" << view.flips.toStdString()
      << "\", flipped [";
  for (int card : view.flippedCards) out << ' ' << card;
  return out << " ]}";
}

}  // namespace dezuzo::test
