#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ui/about_dialog.h"
#include "ui/accessibility/accessible_roles.h"
#include "ui/accessibility/keyboard_play.h"
#include "ui/accessibility/press_on_enter.h"
#include "ui/fixed_label.h"
#include "ui/input_font.h"
#include "ui/japanese_font.h"
#include "ui/menu_bar.h"
#include "ui/message_box.h"
#include "ui/picture_box.h"
#include "ui/pictures.h"
#include "ui/unshaded_frame_style.h"

namespace dezuzo {

namespace {

constexpr QSize kClientSize(369, 374);

constexpr QRect kFrame1Rect(8, 8, 353, 81);
constexpr QRect kLabel2Rect(8, 32, 49, 25);    // inside Frame1
constexpr QRect kLabel1Rect(64, 32, 153, 25);  // inside Frame1
constexpr QRect kText1Rect(224, 32, 33, 33);
constexpr QRect kCommand1Rect(272, 32, 81, 33);
constexpr QPoint kImage2Place(376, 128);
constexpr QPoint kLosingCardPlace(280, 288);

constexpr int kColumnPlaces[kGridColumns] = {16, 104, 192, 280};
constexpr int kRowPlaces[] = {104, 192, 280};
constexpr int kCard2Column = 184;  // card 2 stands 8 px left of its column

// How screen readers tell an ordinary card's side (Qt's button reports a turned card
// unavailable as well).
const QString kFaceUp = QStringLiteral("表向き");
const QString kTurned = QStringLiteral("裏返し済み");
const QString kPassDescription = QStringLiteral("この番を終えて、次の人の番にします");
// The count box's caption, which also tells the count in the descriptions (see ShowTurnFlips).
const QString kCountCaption = QStringLiteral("ひっくり返した数");

// The turn label's name for screen readers: it says what the side it shows is ("手番 後手").
QString TurnLabelName(const QString& side) { return QStringLiteral("手番 ") + side; }

// The turn's count at the end of a description: "。ひっくり返した数 2".
QString CountTail(std::int16_t flipsThisTurn) {
  return QStringLiteral("。") + kCountCaption + QLatin1Char(' ') + QString::number(flipsThisTurn);
}

QPoint CardPlace(CardIndex card) {
  const int x = card == 2 ? kCard2Column : kColumnPlaces[card % kGridColumns];
  return QPoint(x, kRowPlaces[card / kGridColumns]);
}

// While a message box is open the windows behind it take no clicks. A press that reaches a
// control another way (a screen reader's press action, which clicks after a short delay) must
// do nothing then either.
template <typename Handler>
auto UnlessBoxOpen(Handler handler) {
  return [handler] {
    if (QApplication::activeModalWidget() == nullptr) handler();
  };
}

}  // namespace

Form1::Form1(QWidget* parent) : Form1(ownRandom_, parent) {}

Form1::Form1(RandomSource& random, QWidget* parent)
    : QMainWindow(parent), match_{MatchState{}, *this, random} {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("DEZuzo"));
  setWindowIcon(ProgramIcon());
  // Before any control exists, so that a screen reader's first question about one meets it.
  InstallAccessibleInterfaces();

  BuildMenus();
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("clientArea"));
  setCentralWidget(client);
  BuildStatusArea(client);
  BuildCards(client);

  resize(kClientSize.width(), kClientSize.height() + menuBar()->sizeHint().height());
  text1_->setFocus();
  PressOnEnter(*this);
  BuildKeyboardPlay();

  StartWindow(match_);
}

void Form1::BuildMenus() {
  setMenuBar(new MenuBar(this));
  auto* mnuGame = new QMenu(QStringLiteral("ｹﾞｰﾑ"), this);
  mnuGame->setObjectName(QStringLiteral("mnuGame"));
  const QString playCaptions[] = {QStringLiteral("１人であそぶ(先手)"),
                                  QStringLiteral("１人であそぶ(後手)"),
                                  QStringLiteral("２人であそぶ")};
  for (std::int16_t index = 0; index < 3; ++index) {
    QAction* mnuPlay = mnuGame->addAction(playCaptions[index]);
    mnuPlay->setObjectName(QStringLiteral("mnuPlay_%1").arg(index));
    mnuPlay->setMenuRole(QAction::NoRole);
    // Queued: the entry's messages wait in the rules, and a screen reader's press on the entry
    // must return before the first of them opens.
    connect(mnuPlay, &QAction::triggered, this,
            UnlessBoxOpen([this, index] { ChoosePlayMode(match_, index); }), Qt::QueuedConnection);
  }
  menuBar()->addMenu(mnuGame);

  auto* mnuHelp = new QMenu(QStringLiteral("ﾍﾙﾌﾟ"), this);
  mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
  QAction* mnuVer = mnuHelp->addAction(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
  mnuVer->setObjectName(QStringLiteral("mnuVer"));
  mnuVer->setMenuRole(QAction::NoRole);
  connect(mnuVer, &QAction::triggered, this, UnlessBoxOpen([] { ShowAboutDialog(); }));
  menuBar()->addMenu(mnuHelp);
}

void Form1::BuildStatusArea(QWidget* client) {
  auto* frame1 = new QGroupBox(QStringLiteral("DEZuzo"), client);
  frame1->setObjectName(QStringLiteral("Frame1"));
  frame1->setStyle(new UnshadedFrameStyle(frame1));
  frame1->setGeometry(kFrame1Rect);

  label2_ = new QLabel(QStringLiteral("先手"), frame1);
  SetUpFixedLabel(*label2_, "Label2", kLabel2Rect, Qt::AlignLeft);
  label2_->setFont(JapaneseFont(15.75, true));
  label2_->setAccessibleName(TurnLabelName(label2_->text()));
  label2_->setAccessibleDescription(QStringLiteral("いまカードをめくる人"));
  auto* label1 = new QLabel(kCountCaption, frame1);
  SetUpFixedLabel(*label1, "Label1", kLabel1Rect, Qt::AlignHCenter);
  label1->setFont(JapaneseFont(14.25, true));

  // Created after the frame, so they are drawn over it although it is not their parent.
  text1_ = new QLineEdit(client);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setGeometry(kText1Rect);
  UseInputFontFromFirstInput(*text1_, 15.75);
  // A name of its own, not the caption's words: a screen reader reading the window through says
  // the caption and then the box's name.
  text1_->setAccessibleName(QStringLiteral("枚数"));
  text1_->setAccessibleDescription(QStringLiteral("この番でひっくり返したカードの枚数"));

  command1_ = new QPushButton(QStringLiteral("次の人へ"), client);
  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setGeometry(kCommand1Rect);
  command1_->setAutoDefault(false);
  command1_->setDefault(false);
  command1_->setAccessibleDescription(kPassDescription);
  connect(command1_, &QPushButton::clicked, this, UnlessBoxOpen([this] { PassTurn(match_); }));

  setTabOrder(text1_, command1_);
}

void Form1::BuildCards(QWidget* client) {
  const QPixmap card = OrdinaryCardPicture();
  for (CardIndex index = 0; index <= kLastOrdinaryCard; ++index) {
    auto* image1 = new PictureBox(card, client);
    image1->setObjectName(QStringLiteral("Image1_%1").arg(index));
    image1->move(CardPlace(index));
    image1->setAccessibleName(QStringLiteral("カード %1").arg(index + 1));
    image1->setAccessibleDescription(kFaceUp);
    connect(image1, &PictureBox::clicked, this,
            UnlessBoxOpen([this, index] { ClickCard(match_, index); }));
    image1_[static_cast<std::size_t>(index)] = image1;
  }

  image3_ = new PictureBox(LosingCardPicture(), client);
  image3_->setObjectName(QStringLiteral("Image3_%1").arg(kLosingCard));
  image3_->move(kLosingCardPlace);
  image3_->setAccessibleName(QStringLiteral("負けのカード"));
  image3_->setAccessibleDescription(QStringLiteral("青いタコのカード。さわった人の負けです"));
  connect(image3_, &PictureBox::clicked, this, UnlessBoxOpen([this] { ClickLosingCard(match_); }));

  // Holds the back picture just beyond the right edge; it takes no part in play.
  image2_ = new PictureBox(BackPicture(), client);
  ShowAsPicture(*image2_);
  image2_->setObjectName(QStringLiteral("Image2"));
  image2_->move(kImage2Place);
  image2_->setAccessibleName(QStringLiteral("裏返したカードの絵"));
}

void Form1::BuildKeyboardPlay() {
  CardRow cards{};
  std::copy(image1_.begin(), image1_.end(), cards.begin());
  cards[kLosingCard] = image3_;
  keyboardPlay_ = new KeyboardPlay(command1_, cards, this);
}

bool Form1::focusNextPrevChild(bool next) {
  return keyboardPlay_->MoveFocus(next) || QMainWindow::focusNextPrevChild(next);
}

void Form1::EnableKeyboardPlay() { keyboardPlay_->Enable(); }

void Form1::SetTurnLabel(const std::string& text) {
  label2_->setText(QString::fromStdString(text));
  label2_->setAccessibleName(TurnLabelName(label2_->text()));
}

std::string Form1::GetTurnLabel() const { return label2_->text().toStdString(); }

void Form1::ShowTurnFlips(std::int16_t flipsThisTurn) {
  text1_->setText(QString::number(flipsThisTurn));
  // A card turned by keys hands the focus on to another face-up card or to the pass button, and
  // a screen reader says only the name and description of what takes the focus: so theirs end
  // with the turn's count, as the status area shows it.
  const QString count = CountTail(flipsThisTurn);
  for (PictureBox* image1 : image1_) {
    if (image1->isEnabled()) image1->setAccessibleDescription(kFaceUp + count);
  }
  command1_->setAccessibleDescription(kPassDescription + count);
  countSinceBox_ = flipsThisTurn;
}

void Form1::FlipCard(CardIndex card) {
  if (!IsOrdinaryCard(card)) return;
  PictureBox* image1 = image1_[static_cast<std::size_t>(card)];
  if (image1->isEnabled()) {
    // Grouped by the side that the turn label shows, which is the side that turns them.
    if (turnedSinceBox_.isEmpty() || turnedSinceBox_.last().front() != label2_->text()) {
      turnedSinceBox_.append({label2_->text()});
    }
    turnedSinceBox_.last().append(image1->accessibleName());
  }
  image1->setPicture(image2_->picture());
  image1->setAccessibleDescription(kTurned);
  image1->setEnabled(false);
}

void Form1::ShowMessage(const std::string& text) {
  // A screen reader hears of no card that the computer turns, nor of a third card, which passes
  // the turn at once; and Qt cannot make it speak by itself. It reads a box's description with
  // the text: so the box tells the cards turned since the last box, each side's apart (the
  // computer's first remark follows the player's own cards), and the count last shown.
  QStringList sides;
  for (const QStringList& side : std::as_const(turnedSinceBox_)) {
    sides.append(side.front() + QLatin1Char(' ') + side.mid(1).join(QStringLiteral("、")) +
                 QLatin1Char(' ') + kTurned);
  }
  QString description = sides.join(QStringLiteral("。"));
  if (!description.isEmpty() && countSinceBox_) description += CountTail(*countSinceBox_);
  turnedSinceBox_.clear();
  countSinceBox_.reset();

  const QPointer<QWidget> focused = QApplication::focusWidget();
  RunMessageBox(*this, QString::fromStdString(text), description);
  // Back to the control that had the focus, which the window manager need not give back.
  if (focused != nullptr && focused->isEnabled() && focused->isVisible()) focused->setFocus();
  keyboardPlay_->KeepFocusOffLosingCard();
}

void Form1::EndProgram() {
  // Ends the process on the spot: no close event, handler or destructor runs after this.
  std::fflush(nullptr);
  std::_Exit(EXIT_SUCCESS);
}

}  // namespace dezuzo
