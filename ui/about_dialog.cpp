#include "ui/about_dialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>

#include <memory>

#include "ui/close_only_window.h"
#include "ui/japanese_font.h"
#include "ui/line_break_label.h"
#include "ui/pictures.h"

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

void SetUpLabel(QLabel* label, const char* name, const QRect& place) {
  label->setObjectName(QLatin1String(name));
  label->setGeometry(place);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setWordWrap(false);
  label->setAutoFillBackground(true);
}

}  // namespace

FrmVer::FrmVer(QWidget* parent)
    : QWidget(parent, kWindowFlags),
      lblTitle_(new QLabel(this)),
      lblMessage_(new LineBreakLabel(this)) {
  setObjectName(QStringLiteral("FrmVer"));
  setWindowIcon(ProgramIcon());
  setFont(JapaneseFont(9.75));
  setFixedSize(kClientSize);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, kClientSize,
                                    screen->availableGeometry()));
  }

  SetUpLabel(lblTitle_, "lblTitle", kTitleRect);
  lblTitle_->setFont(JapaneseFont(14.25, true, true));
  SetUpLabel(lblMessage_, "lblMessage", kMessageRect);

  Load();
}

void FrmVer::Load() {
  setWindowTitle(QStringLiteral("DEZuzoのバージョン情報"));
  lblTitle_->setText(QStringLiteral("Dezuzo") + QStringLiteral("Ver " DEZUZO_VERSION));
  // The two lines are joined by a lone carriage return, which the label breaks for display.
  lblMessage_->setText(QStringLiteral("このソフトはフリーウェアです。") + QLatin1Char('\r') +
                       QStringLiteral("© 2026 DEZuzo developers"));
}

void FrmVer::showEvent(QShowEvent* event) {
  // Qt writes its own window-manager hints when it creates the native window, which has
  // happened by now, before the window is mapped.
  AllowOnlyClosing(this);
  QWidget::showEvent(event);
}

void ShowAboutDialog() {
  static QPointer<FrmVer> dialog;
  if (dialog.isNull()) {
    auto loaded = std::make_unique<FrmVer>();
    // Closing unloads the dialog: Qt deletes it, and the next call loads a new one.
    loaded->setAttribute(Qt::WA_DeleteOnClose);
    dialog = loaded.release();
  }
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

}  // namespace dezuzo
