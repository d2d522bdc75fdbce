#include "ui/accessibility/accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace dezuzo {

namespace {

// The role that ShowAsPicture or ShowAsDialog gives a widget, as a dynamic property.
constexpr char kRole[] = "dezuzoAccessibleRole";

class PictureInterface : public QAccessibleWidget {
 public:
  explicit PictureInterface(QWidget* box) : QAccessibleWidget(box, QAccessible::Graphic) {}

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

// Qt asks this first for every object and each of its classes; it answers only for the objects
// above and leaves everything else to Qt. QAccessible owns what it returns.
QAccessibleInterface* CreateInterface(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  switch (widget->property(kRole).value<QAccessible::Role>()) {
    case QAccessible::Graphic:
      return new PictureInterface(widget);
    case QAccessible::Dialog:
      return new QAccessibleWidget(widget, QAccessible::Dialog);
    default:
      return nullptr;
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

void ShowAsPicture(QWidget& pictureBox) {
  pictureBox.setProperty(kRole, QVariant::fromValue(QAccessible::Graphic));
}

void ShowAsDialog(QWidget& window) {
  window.setProperty(kRole, QVariant::fromValue(QAccessible::Dialog));
}

void TellTheFocusIsOn(QWidget& window) {
  QAccessibleEvent focus(&window, QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

}  // namespace dezuzo
