#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

#include "ui/about_dialog.h"
#include "ui/picture_box.h"

namespace dezuzo {

namespace {

// The mark ShowAsPicture leaves on a picture box, as a dynamic property.
constexpr char kMerePicture[] = "dezuzoMerePicture";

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
  // A plain top-level widget would be a "filler", whose texts a screen reader does not read out
  // when it opens.
  if (auto* about = qobject_cast<FrmVer*>(object)) {
    return new QAccessibleWidget(about, QAccessible::Dialog);
  }
  auto* picture = qobject_cast<PictureBox*>(object);
  if (picture != nullptr && picture->property(kMerePicture).toBool()) {
    return new PictureInterface(picture);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
  static const bool installed = [] {
    QAccessible::installFactory(&CreateInterface);
    return true;
  }();
  (void)installed;
}

void ShowAsPicture(QWidget& pictureBox) { pictureBox.setProperty(kMerePicture, true); }

}  // namespace dezuzo
