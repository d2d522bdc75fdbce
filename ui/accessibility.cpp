#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QString>
#include <QWidget>

#include "ui/picture_box.h"

namespace dezuzo {

namespace {

const QString kFormName = QStringLiteral("Form1");
const QString kCardPrefix = QStringLiteral("Image1_");

// A card a player can press: named by its number counted from 1 in reading order, described
// by its side. Its state (unavailable once turned) comes from the widget being disabled.
class CardInterface : public QAccessibleWidget {
 public:
  CardInterface(QWidget* card, int number)
      : QAccessibleWidget(card, QAccessible::Button), number_(number) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return QStringLiteral("カード %1").arg(number_);
    if (kind == QAccessible::Description) {
      return widget()->isEnabled() ? QStringLiteral("表向き") : QStringLiteral("裏返し済み");
    }
    return QAccessibleWidget::text(kind);
  }

  QStringList actionNames() const override {
    return widget()->isEnabled() ? QStringList{pressAction()} : QStringList{};
  }

  void doAction(const QString& action) override {
    auto* card = static_cast<PictureBox*>(widget());
    if (action == pressAction() && card->isEnabled()) emit card->clicked();
  }

 private:
  int number_;
};

// The losing card: always pressable, and pressing it loses.
class LosingCardInterface : public QAccessibleWidget {
 public:
  explicit LosingCardInterface(QWidget* card) : QAccessibleWidget(card, QAccessible::Button) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return QStringLiteral("負けのカード");
    if (kind == QAccessible::Description) {
      return QStringLiteral("青いタコのカード。さわった人の負けです");
    }
    return QAccessibleWidget::text(kind);
  }

  QStringList actionNames() const override { return {pressAction()}; }

  void doAction(const QString& action) override {
    if (action == pressAction()) emit static_cast<PictureBox*>(widget())->clicked();
  }
};

// The holder of the turned-over face, outside the board: a picture, not a control.
class FlippedFaceInterface : public QAccessibleWidget {
 public:
  explicit FlippedFaceInterface(QWidget* holder)
      : QAccessibleWidget(holder, QAccessible::Graphic) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return QStringLiteral("裏返したカードの絵");
    return QAccessibleWidget::text(kind);
  }

  QStringList actionNames() const override { return {}; }
};

bool OnGameWindow(const QWidget* widget) {
  return widget->window() != widget && widget->window()->objectName() == kFormName;
}

// Qt asks this for every object of a class without an interface of Qt's own; it answers for the
// game window's pictures. QAccessible owns what it returns and deletes it with the object.
QAccessibleInterface* CreateInterface(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr || !OnGameWindow(widget)) return nullptr;
  const QString name = widget->objectName();
  if (qobject_cast<PictureBox*>(widget) != nullptr) {
    if (name.startsWith(kCardPrefix)) {
      bool numeric = false;
      const int index = name.mid(kCardPrefix.size()).toInt(&numeric);
      if (numeric) return new CardInterface(widget, index + 1);
    }
    if (name == QLatin1String("Image3_11")) return new LosingCardInterface(widget);
    if (name == QLatin1String("Image2")) return new FlippedFaceInterface(widget);
  }
  return nullptr;
}

void Describe(QWidget& form, const char* control, const QString& name, const QString& description) {
  if (auto* widget = form.findChild<QWidget*>(QLatin1String(control))) {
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

  Describe(form, "Text1", QStringLiteral("ひっくり返した数"),
           QStringLiteral("この番でひっくり返したカードの枚数"));
  Describe(form, "Command1", QStringLiteral("次の人へ"),
           QStringLiteral("この番を終えて、次の人の番にします"));
  Describe(form, "Label2", QString(), QStringLiteral("いまカードをめくる人"));
  if (auto* label2 = form.findChild<QLabel*>(QStringLiteral("Label2"))) NameTurnLabel(*label2);
}

void NameTurnLabel(QLabel& label2) {
  label2.setAccessibleName(QStringLiteral("手番 ") + label2.text());
}

}  // namespace dezuzo
