#ifndef DEZUZO_GAME_MESSAGES_H
#define DEZUZO_GAME_MESSAGES_H

namespace dezuzo::text {

// Every text the rules put on screen, UTF-8. "・" is U+30FB KATAKANA MIDDLE DOT.
inline constexpr char kFirstPlayer[] = "先手";
inline constexpr char kSecondPlayer[] = "後手";
inline constexpr char kTurnSuffix[] = "の番です";  // follows the turn label: "後手の番です"
inline constexpr char kYouLose[] = "あなたの負けです";
// The computer hands the turn back without a full stop; the mode menu's kYourTurnAfterOpening
// has one. They are two different texts.
inline constexpr char kYourTurn[] = "あなたの番です";
inline constexpr char kYouBegin[] = "あなたからです。";
inline constexpr char kComputerBegins[] = "コンピュータからです。";
inline constexpr char kYourTurnAfterOpening[] = "あなたの番です。";
inline constexpr char kWhatShallIDo[] = "どうしようかな・・・";
inline constexpr char kITurnThese[] = "ここをひっくり返して・・・";
inline constexpr char kFirstLikeThis[] = "まずはこうして";
inline constexpr char kHardOne[] = "なやむなぁ・・・";
inline constexpr char kHmm[] = "うーん・・・";
inline constexpr char kComputerLoses[] = "私の負けです。";

// All of the above, for whatever must treat every text alike (the font that writes them).
inline constexpr const char* kAll[] = {
    kFirstPlayer,  kSecondPlayer, kTurnSuffix,     kYouLose,
    kYourTurn,     kYouBegin,     kComputerBegins, kYourTurnAfterOpening,
    kWhatShallIDo, kITurnThese,   kFirstLikeThis,  kHardOne,
    kHmm,          kComputerLoses};

}  // namespace dezuzo::text

#endif  // DEZUZO_GAME_MESSAGES_H
