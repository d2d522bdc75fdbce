#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QRawFont>
#include <QResource>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include "form_probe.h"
#include "game/messages.h"
#include "ui/about_dialog.h"
#include "ui/japanese_font.h"
#include "ui/main_window.h"

namespace dezuzo::test {
namespace {

const QString kCutFace = QStringLiteral("DEZuzo Gothic");
const QString kCutFacePath = QStringLiteral(":/dezuzo/fonts/dezuzo_gothic.ttf");

bool CarriesCutFace() { return QResource(kCutFacePath).isValid(); }

// Every name record of a font's name table, decoded.
QList<QPair<int, QString>> Names(const QByteArray& table) {
  QList<QPair<int, QString>> names;
  const auto* data = reinterpret_cast<const uchar*>(table.constData());
  const int count = qFromBigEndian<quint16>(data + 2);
  const int strings = qFromBigEndian<quint16>(data + 4);
  for (int i = 0; i < count; ++i) {
    const uchar* record = data + 6 + 12 * i;
    const int platform = qFromBigEndian<quint16>(record);
    const int id = qFromBigEndian<quint16>(record + 6);
    const int length = qFromBigEndian<quint16>(record + 8);
    const int offset = qFromBigEndian<quint16>(record + 10);
    const QByteArray bytes = table.mid(strings + offset, length);
    QString text;
    if (platform == 1) {
      text = QString::fromLatin1(bytes);
    } else {
      for (int at = 0; at + 1 < bytes.size(); at += 2) {
        text.append(QChar(qFromBigEndian<quint16>(bytes.constData() + at)));
      }
    }
    names.append({id, text});
  }
  return names;
}

// The IPA Font License lets a derived face be passed on only under a name without the
// original's: no family, full, unique or PostScript name may say "IPA".
TEST(CutFace, NoNameOfItSaysIPA) {
  if (!CarriesCutFace()) GTEST_SKIP() << "built without the cut face";
  const QResource resource(kCutFacePath);
  const QRawFont face(QByteArray(reinterpret_cast<const char*>(resource.data()),
                                 static_cast<qsizetype>(resource.size())),
                      12);
  ASSERT_TRUE(face.isValid());
  EXPECT_EQ(face.familyName(), kCutFace);
  const QList<QPair<int, QString>> names = Names(face.fontTable("name"));
  int checked = 0;
  for (const auto& [id, text] : names) {
    if (id != 1 && id != 3 && id != 4 && id != 6 && (id < 16 || id > 25)) continue;
    SCOPED_TRACE(id);
    EXPECT_FALSE(text.contains(QLatin1String("IPA"), Qt::CaseInsensitive)) << text.toStdString();
    ++checked;
  }
  EXPECT_GE(checked, 4);
}

// The program's own texts come from the cut face, after "ＭＳ Ｐゴシック" where that is
// installed; the count box's typed text from the installed faces, as the cut face lacks most
// characters a user may type.
TEST(CutFace, FixedTextsUseItAndTypedTextTheInstalledFaces) {
  if (!CarriesCutFace()) GTEST_SKIP() << "built without the cut face";
  const bool ms = QFontDatabase::hasFamily(QStringLiteral("ＭＳ Ｐゴシック"));
  const QStringList window = JapaneseFont(9).families();
  ASSERT_GE(window.size(), 2);
  EXPECT_EQ(window.indexOf(kCutFace), ms ? 1 : 0);
  if (!ms) {
    EXPECT_EQ(QFontInfo(JapaneseFont(9)).family(), kCutFace);
  }

  const QFont input = JapaneseInputFont(15.75);
  EXPECT_FALSE(input.families().contains(kCutFace));
  QStringList withoutCut = window;
  withoutCut.removeAll(kCutFace);
  EXPECT_EQ(input.families(), withoutCut);
  EXPECT_NE(QFontInfo(input).family(), kCutFace);
}

QImage Drawn(const QFont& font, const QString& text) {
  QImage image(420, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
  return image;
}

// The font with the cut face's place taken by the installed original (IPAPGothic).
QFont InOriginal(QFont font) {
  QStringList families = font.families();
  families.removeAll(kCutFace);
  font.setFamilies(families);
  return font;
}

// The cut face keeps the original's outlines, metrics, hints and the auto-hinter's reference
// characters, so every text of the windows, in every font they use, is drawn pixel for pixel
// as in the installed original.
TEST(CutFace, DrawsEveryTextOfTheWindowsAsTheOriginal) {
  if (!CarriesCutFace()) GTEST_SKIP() << "built without the cut face";
  if (QFontDatabase::hasFamily(QStringLiteral("ＭＳ Ｐゴシック"))) {
    GTEST_SKIP() << "the windows' own face is installed";
  }
  Form1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QPointer<FrmVer> about = OpenAboutDialog();
  ASSERT_NE(about, nullptr);

  QList<QPair<QFont, QString>> texts;
  for (const QWidget* window : {static_cast<QWidget*>(&form), static_cast<QWidget*>(about)}) {
    texts.append({window->font(), window->windowTitle()});
    for (const QLabel* label : window->findChildren<QLabel*>()) {
      texts.append({label->font(), label->text()});
    }
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
      texts.append({button->font(), button->text()});
    }
    for (const QMenu* menu : window->findChildren<QMenu*>()) {
      texts.append({menu->font(), menu->title()});
      for (const QAction* action : menu->actions()) texts.append({menu->font(), action->text()});
    }
  }
  for (const char* text : {text::kFirstPlayer, text::kSecondPlayer, text::kYouLose, text::kYourTurn,
                           text::kYouBegin, text::kComputerBegins, text::kYourTurnAfterOpening,
                           text::kWhatShallIDo, text::kITurnThese, text::kFirstLikeThis,
                           text::kHardOne, text::kHmm, text::kComputerLoses, "0123456789", "OK"}) {
    texts.append({form.font(), QString::fromUtf8(text)});
    texts.append({JapaneseFont(15.75), QString::fromUtf8(text)});
  }
  CloseAboutDialogs();

  int compared = 0;
  for (const auto& [font, text] : texts) {
    if (text.trimmed().isEmpty()) continue;
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(QFontInfo(font).family(), kCutFace);
    EXPECT_EQ(Drawn(font, text), Drawn(InOriginal(font), text));
    ++compared;
  }
  EXPECT_GE(compared, 30);
}

}  // namespace
}  // namespace dezuzo::test
