#include "ui/about_dialog.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QWindow>

#include <memory>

#include "ui/accessibility/accessible_roles.h"
#include "ui/fixed_label.h"
#include "ui/japanese_font.h"
#include "ui/line_break_label.h"
#include "ui/pictures.h"
#include "ui/platform/allow_only_closing.h"
#include "ui/platform/close_only_title_bar.h"
#include "ui/platform/keep_shown.h"

namespace dezuzo {

namespace {

constexpr QSize kClientSize(238, 110);
constexpr QRect kTitleRect(16, 16, 208, 33);
constexpr QRect kMessageRect(16, 64, 208, 33);

// A Qt::Dialog is transient for the application on X11 and gets no taskbar entry; the
// dialog has no owner and an entry of its own, so it is a plain window with a close button.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowCloseButtonHint;

QRect AvailableScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

}  // namespace

FrmVer::FrmVer(QWidget* parent)
    : QWidget(parent, kWindowFlags),
      lblTitle_(new QLabel(this)),
      lblMessage_(new LineBreakLabel(this)) {
  InstallAccessibleInterfaces();
  ShowAsDialog(*this);
  setObjectName(QStringLiteral("FrmVer"));
  setWindowIcon(ProgramIcon());
  setFont(JapaneseFont(9.75));
  // Where the platform's decorations would offer minimise and maximise, the dialog draws its
  // own title bar and border around the client area.
  const QMargins frame = CloseOnlyTitleBar::Needed() ? CloseOnlyTitleBar::kFrame : QMargins();
  // Qt drops the frameless hint while any title bar hint is set.
  if (!frame.isNull()) setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  const QSize size = kClientSize.grownBy(frame);
  setFixedSize(size);
  // The frame is not known before the window manager has framed the window: the client
  // area starts centred, and CentreFrame() centres the whole window once it is framed.
  setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, AvailableScreen()));
  if (!frame.isNull()) new CloseOnlyTitleBar(*this);

  const QPoint client(frame.left(), frame.top());
  SetUpFixedLabel(*lblTitle_, "lblTitle", kTitleRect.translated(client), Qt::AlignHCenter);
  lblTitle_->setFont(JapaneseFont(14.25, true, true));
  SetUpFixedLabel(*lblMessage_, "lblMessage", kMessageRect.translated(client), Qt::AlignHCenter);

  // Escape closes the dialog, as it closes dialogs everywhere.
  auto* closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  closeKey->setObjectName(QStringLiteral("closeKey"));
  connect(closeKey, &QShortcut::activated, this, &QWidget::close);
  KeepShown(*this);

  Load();
}

void FrmVer::Load() {
  setWindowTitle(QStringLiteral("DEZuzoのバージョン情報"));
  lblTitle_->setText(QStringLiteral("Dezuzo") + QStringLiteral("Ver " DEZUZO_VERSION));
  // Spoken as the name and the version apart. Orca also reads a dialog's label out when it
  // opens only if it holds three words or more; shorter ones it takes for captions of controls.
  lblTitle_->setAccessibleName(QStringLiteral("Dezuzo Ver " DEZUZO_VERSION));
  // The two lines are joined by a lone carriage return, which the label breaks for display.
  lblMessage_->setText(QStringLiteral("このソフトはフリーウェアです。") + QLatin1Char('\r') +
                       QStringLiteral("© 2026 DEZuzo developers"));
  lblMessage_->setAccessibleName(LineBreakLabel::DisplayText(lblMessage_->text()));
  // Heard after the texts: inside the dialog Tab and Return say nothing of how to leave it.
  setAccessibleDescription(QStringLiteral("Escキーで閉じます"));
}

void FrmVer::showEvent(QShowEvent* event) {
  // Qt writes its own window-manager hints when it creates the native window, which has
  // happened by now, before the window is mapped.
  AllowOnlyClosing(this);
  windowHandle()->installEventFilter(this);
  QWidget::showEvent(event);
}

bool FrmVer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Expose && !frameCentred_) {
    CentreFrame();
  }
  return QWidget::eventFilter(watched, event);
}

void FrmVer::CentreFrame() {
  const QRect frame = frameGeometry();
  // Until the window manager has drawn its frame there is nothing to centre but the client.
  if (frame == geometry() && QGuiApplication::platformName() == QLatin1String("xcb")) return;
  frameCentred_ = true;
  const QRect centred =
      QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frame.size(), AvailableScreen());
  // A top-level window's position is that of its frame.
  if (centred.topLeft() != frame.topLeft()) move(centred.topLeft());
}

void ShowAboutDialog() {
  static QPointer<FrmVer> dialog;
  if (dialog.isNull()) {
    auto loaded = std::make_unique<FrmVer>();
    // Closing unloads the dialog: Qt deletes it, and the next call loads a new one.
    loaded->setAttribute(Qt::WA_DeleteOnClose);
    dialog = loaded.release();
  }
  BringBack(*dialog);
  // A screen reader would hear of the dialog only after the main window's control that a closing
  // menu hands the focus back to. Told now, it says the dialog first and leaves that control
  // unsaid.
  TellTheFocusIsOn(*dialog);
}

}  // namespace dezuzo
