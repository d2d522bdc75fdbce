#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QString>
#include <QWidget>

#include "ui/picture_box.h"

namespace dezuzo {

namespace {

const QString kFormName = QStringLiteral("Form1");

QString CardSide(const QWidget& card) {
  return card.isEnabled() ? QStringLiteral("表向き") : QStringLiteral("裏返し済み");
}

// Keeps a card's description on the side it shows: a card turns over by being disabled.
class CardSideWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::EnabledChange) {
      auto* card = static_cast<QWidget*>(watched);
      card->setAccessibleDescription(CardSide(*card));
    }
    return false;
  }
};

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

// Qt asks this first for every object; it answers only for the game window's holder of the
// turned-over face and leaves everything else to Qt. QAccessible owns what it returns.
QAccessibleInterface* CreateInterface(const QString&, QObject* object) {
  auto* widget = qobject_cast<PictureBox*>(object);
  if (widget == nullptr || widget->objectName() != QLatin1String("Image2")) return nullptr;
  if (widget->window() == widget || widget->window()->objectName() != kFormName) return nullptr;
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

void DescribeForAccessibility(QWidget& form) {
  static const bool installed = [] {
    QAccessible::installFactory(&CreateInterface);
    return true;
  }();
  (void)installed;

  auto* sideWatcher = new CardSideWatcher(&form);
  for (int index = 0; index <= 10; ++index) {
    if (auto* card = form.findChild<QWidget*>(QStringLiteral("Image1_%1").arg(index))) {
      card->setAccessibleName(QStringLiteral("カード %1").arg(index + 1));
      card->setAccessibleDescription(CardSide(*card));
      card->installEventFilter(sideWatcher);
    }
  }
  Describe(form, QStringLiteral("Image3_11"), QStringLiteral("負けのカード"),
           QStringLiteral("青いタコのカード。さわった人の負けです"));
  Describe(form, QStringLiteral("Text1"), QStringLiteral("ひっくり返した数"),
           QStringLiteral("この番でひっくり返したカードの枚数"));
  Describe(form, QStringLiteral("Command1"), QStringLiteral("次の人へ"),
           QStringLiteral("この番を終えて、次の人の番にします"));
  Describe(form, QStringLiteral("Label2"), QString(), QStringLiteral("いまカードをめくる人"));
  if (auto* label2 = form.findChild<QLabel*>(QStringLiteral("Label2"))) NameTurnLabel(*label2);
}

void NameTurnLabel(QLabel& label2) {
  label2.setAccessibleName(QStringLiteral("手番 ") + label2.text());
}

}  // namespace dezuzo
