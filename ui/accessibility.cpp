#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include "ui/about_dialog.h"
#include "ui/count_box_interface.h"
#include "ui/picture_box.h"

namespace dezuzo {

namespace {

const QString kFormName = QStringLiteral("Form1");

const QString kFaceUp = QStringLiteral("表向き");
const QString kTurned = QStringLiteral("裏返し済み");

QString CardSide(const QWidget& card) { return card.isEnabled() ? kFaceUp : kTurned; }

// The holder of the turned-over face: a picture, not a control, and out of sight while it lies
// beyond the window's edge.
class FlippedFaceInterface : public QAccessibleWidget {
 public:
  explicit FlippedFaceInterface(QWidget* holder)
      : QAccessibleWidget(holder, QAccessible::Graphic) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return QStringLiteral("裏返したカードの絵");
    return QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (widget()->visibleRegion().isEmpty()) {
      state.invisible = true;
      state.offscreen = true;
    }
    return state;
  }

  QStringList actionNames() const override { return {}; }
  void doAction(const QString&) override {}
};

bool OnGameWindow(const QWidget* widget) {
  return widget->window() != widget && widget->window()->objectName() == kFormName;
}

// Qt asks this first for every object; it answers only for the About dialog and the game
// window's holder of the turned-over face and leaves everything else to Qt. QAccessible owns
// what it returns.
QAccessibleInterface* CreateInterface(const QString&, QObject* object) {
  // A plain top-level widget would be a "filler", whose texts a screen reader does not read out
  // when it opens.
  if (auto* about = qobject_cast<FrmVer*>(object)) {
    return new QAccessibleWidget(about, QAccessible::Dialog);
  }
  if (auto* text1 = qobject_cast<QLineEdit*>(object)) {
    if (text1->objectName() != QLatin1String("Text1") || !OnGameWindow(text1)) return nullptr;
    return new CountBoxInterface(text1,
                                 text1->window()->findChild<QLabel*>(QStringLiteral("Label1")));
  }
  auto* widget = qobject_cast<PictureBox*>(object);
  if (widget == nullptr || widget->objectName() != QLatin1String("Image2")) return nullptr;
  if (!OnGameWindow(widget)) return nullptr;
  return new FlippedFaceInterface(widget);
}

void Describe(QWidget& form, const QString& control, const QString& name,
              const QString& description) {
  if (auto* widget = form.findChild<QWidget*>(control)) {
    if (!name.isEmpty()) widget->setAccessibleName(name);
    widget->setAccessibleDescription(description);
  }
}

}  // namespace

void InstallAccessibleInterfaces() {
  static const bool installed = [] {
    QAccessible::installFactory(&CreateInterface);
    return true;
  }();
  (void)installed;
}

void DescribeForAccessibility(QWidget& form) {
  InstallAccessibleInterfaces();

  for (int index = 0; index <= 10; ++index) {
    if (auto* card = form.findChild<QWidget*>(QStringLiteral("Image1_%1").arg(index))) {
      card->setAccessibleName(QStringLiteral("カード %1").arg(index + 1));
      card->setAccessibleDescription(CardSide(*card));
    }
  }
  Describe(form, QStringLiteral("Image3_11"), QStringLiteral("負けのカード"),
           QStringLiteral("青いタコのカード。さわった人の負けです"));
  // The count box is named by its caption, Label1 (see CountBoxInterface).
  Describe(form, QStringLiteral("Text1"), QString(),
           QStringLiteral("この番でひっくり返したカードの枚数"));
  auto* text1 = form.findChild<QLineEdit*>(QStringLiteral("Text1"));
  // A buddy only relates the caption to the box here: it has no mnemonic to give the focus by.
  if (auto* label1 = form.findChild<QLabel*>(QStringLiteral("Label1"))) label1->setBuddy(text1);
  Describe(form, QStringLiteral("Command1"), QStringLiteral("次の人へ"),
           QStringLiteral("この番を終えて、次の人の番にします"));
  Describe(form, QStringLiteral("Label2"), QString(), QStringLiteral("いまカードをめくる人"));
  if (auto* label2 = form.findChild<QLabel*>(QStringLiteral("Label2"))) NameTurnLabel(*label2);
}

void DescribeTurnedCard(QWidget& card) { card.setAccessibleDescription(kTurned); }

void NameTurnLabel(QLabel& label2) {
  label2.setAccessibleName(QStringLiteral("手番 ") + label2.text());
}

}  // namespace dezuzo
