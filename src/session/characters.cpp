#include "session/characters.h"

#include "display/text_format.h"
#include "platform/text/text_encoding.h"

#include <array>
#include <functional>

namespace zelkora {
namespace {

constexpr std::array<std::string_view, speechKeyCount> keyNames{
    "PMSUP",   "PMSKEEP",  "PMSDOWN",   "PMBOMBA",   "PMBOMBH",   "PMBOMBD",
    "PMSELFH", "PMLASERS", "PMLASERSH", "PMLASERUH", "PMLASERSM", "PMLASERUM",
    "PMKRTOP", "PMKRMID",  "PMKRLAST",  "PMHELLO",   "PMTOK",     "PMTNG"};

struct BuiltInCharacter {
    const GameText& name;
    const GameText& shortName;
    std::array<std::reference_wrapper<const GameText>, speechKeyCount> speech;
};

const std::array<BuiltInCharacter, maxPlayers>& builtInCharacters() {
    static const std::array<BuiltInCharacter, maxPlayers> characters{{
        {"あなた"_sj,
         ""_sj,
         {""_sj, ""_sj, ""_sj, ""_sj, ""_sj, ""_sj, ""_sj, ""_sj, ""_sj, ""_sj, ""_sj, ""_sj, ""_sj,
          ""_sj, ""_sj, ""_sj, ""_sj, ""_sj}},
        {"ぺるねちゃん"_sj,
         "ぺるね"_sj,
         {"スピードアップ！"_sj, "キープ、キープ"_sj, "ブレーキ！"_sj, "バクダン攻撃ィ"_sj,
          "あたったぁぁ(^^)"_sj, "あたったぁぁ(;_;)ｳﾙｳﾙ"_sj, "うぎゃああぁぁ　自爆ぅ"_sj,
          "レーザー攻撃ィ"_sj, "あたったぁ(^^)"_sj, "あたったぁ(T^T)ｳｯｸﾞｳｯｸﾞ"_sj,
          "はずれたぁ(;_;)"_sj, "セーフ、セーフ(^^)"_sj, "１位だぁ！"_sj, "まぁまぁかな"_sj,
          "ビリだぁ(;_;)"_sj, "イっきまーす"_sj, "とれたぁ(^^)"_sj, "うわっ、だめ(^^;"_sj}},
        {"ろこなちゃん"_sj,
         "ろこな"_sj,
         {"加速します"_sj, "進めないわね、これは"_sj, "減速しなきゃ"_sj, "イクわよ！"_sj,
          "あたったわねﾆﾔﾘ"_sj, "やられてしまいましたわん"_sj, "……あら？(^^;"_sj, "まいります"_sj,
          "こんなものかしら？"_sj, "ちょっとぉ(--ﾒ"_sj, "そんなはずは……(^^;"_sj, "回避セイコウ"_sj,
          "やったわ！"_sj, "こんなものかしら"_sj, "負けちゃいましたワ(;_;)ｳﾙｳﾙ"_sj,
          "おてやわらかに"_sj, "とれたましたわ"_sj, "とれないわ(--"_sj}},
    }};
    return characters;
}

} // namespace

std::string_view speechKeyName(int key) {
    return keyNames.at(static_cast<std::size_t>(key - 1));
}

int speechKeyIndex(std::string_view text) {
    std::string key = trimBlanks(text);
    for (int k = 1; k <= speechKeyCount; ++k)
        if (key == keyNames[static_cast<std::size_t>(k - 1)]) return k;
    return 0;
}

void initCharacters(Context& ctx) {
    for (int p = 1; p <= maxPlayers; ++p) {
        const BuiltInCharacter& c = builtInCharacters()[static_cast<std::size_t>(p - 1)];
        PlayerRecord& player = ctx.state.players[p];
        player.name = tr(ctx, c.name);
        player.shortName = tr(ctx, c.shortName);
        for (int k = 1; k <= speechKeyCount; ++k)
            player.speech[k] = tr(ctx, c.speech[static_cast<std::size_t>(k - 1)]);
        player.characterFileState = characterFileState::none;
    }
}

} // namespace zelkora
