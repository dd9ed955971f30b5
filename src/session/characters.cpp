#include "session/characters.h"

#include "display/text_format.h"
#include "platform/text_encoding.h"

#include <array>

namespace zelkora {
namespace {

constexpr std::array<std::string_view, speechKeyCount> keyNames{
    "PMSUP",   "PMSKEEP",  "PMSDOWN",   "PMBOMBA",   "PMBOMBH",   "PMBOMBD",
    "PMSELFH", "PMLASERS", "PMLASERSH", "PMLASERUH", "PMLASERSM", "PMLASERUM",
    "PMKRTOP", "PMKRMID",  "PMKRLAST",  "PMHELLO",   "PMTOK",     "PMTNG"};

struct BuiltInCharacter {
    const char* name;
    const char* shortName;
    std::array<const char*, speechKeyCount> speech;
};

const std::array<BuiltInCharacter, maxPlayers>& builtInCharacters() {
    static const std::array<BuiltInCharacter, maxPlayers> characters{{
        {"あなた", "", {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}},
        {"ぺるねちゃん",
         "ぺるね",
         {"スピードアップ！", "キープ、キープ", "ブレーキ！", "バクダン攻撃ィ", "あたったぁぁ(^^)",
          "あたったぁぁ(;_;)ｳﾙｳﾙ", "うぎゃああぁぁ　自爆ぅ", "レーザー攻撃ィ", "あたったぁ(^^)",
          "あたったぁ(T^T)ｳｯｸﾞｳｯｸﾞ", "はずれたぁ(;_;)", "セーフ、セーフ(^^)", "１位だぁ！",
          "まぁまぁかな", "ビリだぁ(;_;)", "イっきまーす", "とれたぁ(^^)", "うわっ、だめ(^^;"}},
        {"ろこなちゃん",
         "ろこな",
         {"加速します", "進めないわね、これは", "減速しなきゃ", "イクわよ！", "あたったわねﾆﾔﾘ",
          "やられてしまいましたわん", "……あら？(^^;", "まいります", "こんなものかしら？",
          "ちょっとぉ(--ﾒ", "そんなはずは……(^^;", "回避セイコウ", "やったわ！", "こんなものかしら",
          "負けちゃいましたワ(;_;)ｳﾙｳﾙ", "おてやわらかに", "とれたましたわ", "とれないわ(--"}},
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
        player.name = utf8ToCp932(c.name).value();
        player.shortName = utf8ToCp932(c.shortName).value();
        for (int k = 1; k <= speechKeyCount; ++k)
            player.speech[k] = utf8ToCp932(c.speech[static_cast<std::size_t>(k - 1)]).value();
        player.characterFileState = 0;
    }
}

} // namespace zelkora
