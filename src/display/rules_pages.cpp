// The pages that follow the original rules page: the rules of the game being
// played, in full.
#include "display/console.h"
#include "display/text_format.h"
#include "display/text_windows.h"
#include "display/title_screens.h"
#include "platform/text/text_encoding.h"
#include "state/laser_odds.h"

#include <string>
#include <vector>

namespace zelkora {
namespace {

Text rulesName(const Context& ctx) {
    switch (ctx.state.rules.ruleLevel) {
    case 1:
        return tr(ctx, "トレーニングルール"_sj);
    case 2:
        return tr(ctx, "初級ルール"_sj);
    default:
        return tr(ctx, "上級ルール"_sj);
    }
}

// Each target of the course as its letter and its position: "T:18 A:69 ...".
Text targetList(const Context& ctx) {
    const GameState& g = ctx.state;
    Text list;
    for (int i = 1; i <= g.targetCount(); ++i) {
        if (i > 1) list += " ";
        list += g.rules.courseName.substr(static_cast<std::size_t>(i - 1), 1) + ":" +
                formatNumber(g.rules.targets[i]);
    }
    return list;
}

// The figures of the game that the texts name as {name}: the same in every
// language, filled in after the translation.
Figures figuresOf(const Context& ctx) {
    const GameState& g = ctx.state;
    const GameRules& rules = g.rules;
    // Every player starts the race with the same energy and durability.
    const TurnRecord& start = g.at(1, 0);
    return {
        {"rules", rulesName(ctx)},
        {"turns", formatNumber(rules.turnCount)},
        {"goal", formatNumber(rules.goal)},
        {"top", formatNumber(rules.maxPositionPoints)},
        {"half", formatNumber(rules.maxPositionPoints / 2)},
        {"target", formatNumber(rules.pointsPerTarget)},
        {"limit", formatNumber(rules.passSpeedLimit)},
        {"count", formatNumber(g.targetCount())},
        {"targets", targetList(ctx)},
        {"energy", formatNumber(start.energy)},
        {"durability", formatNumber(start.durability)},
    };
}

// The chance to hit over the nearer distances, as the game reckons it: each
// run of distances with one chance, "0-14:100%", five runs a line.
std::vector<Text> hitRateLines() {
    constexpr int runsShown = 10, runsPerLine = 5;
    std::vector<Text> lines;
    Text line;
    int runs = 0;
    for (int from = 0; runs < runsShown; ++runs) {
        int to = from;
        while (hitRate(to + 1) == hitRate(from))
            ++to;
        line += "  " + formatNumber(from) + "-" + formatNumber(to) + ":" +
                formatNumber(hitRate(from)) + "%";
        if ((runs + 1) % runsPerLine == 0) {
            lines.push_back(line);
            line.clear();
        }
        from = to + 1;
    }
    return lines;
}

class PageWriter {
  public:
    PageWriter(const Context& ctx, const Figures& figures) : ctx_(ctx), figures_(figures) {}

    void start(const GameText& title) { pages_.push_back({tr(ctx_, title), {}}); }
    void add(const GameText& line) { addText(tr(ctx_, line)); }
    void addText(const Text& line) { pages_.back().lines.push_back(fillIn(line, figures_)); }
    void blank() { pages_.back().lines.emplace_back(); }

    // Every page's title names its place among the pages.
    std::vector<RulesPage> pages() const {
        std::vector<RulesPage> numbered = pages_;
        const Text count = formatNumber(static_cast<long>(numbered.size()));
        for (std::size_t i = 0; i < numbered.size(); ++i)
            numbered[i].title = fillIn(tr(ctx_, "ルールの説明 {page}/{pages}　{title}"_sj),
                                       {{"page", formatNumber(static_cast<long>(i + 1))},
                                        {"pages", count},
                                        {"title", numbered[i].title}});
        return numbered;
    }

  private:
    const Context& ctx_;
    const Figures& figures_;
    std::vector<RulesPage> pages_;
};

void cardsPage(PageWriter& w, int level) {
    w.start("カードと進み方"_sj);
    w.add("手札はいつも８枚。毎ターンかならず１枚を切り、かわりに１枚を引きます"_sj);
    w.add("手札は数の小さい順に並ぶので、カードの番号はターンごとに変わります"_sj);
    w.blank();
    w.add("　加速Ｎ…スピード＋Ｎ　加減速０…そのまま　減速－Ｎ…スピード－Ｎ"_sj);
    w.add("　（Ｎは１～１９。最初の手札は、加減速０から加速９までの８枚です）"_sj);
    if (level >= 3) w.add("　レーザー…ほかのプレーヤーを撃ちます。スピードはそのまま"_sj);
    w.blank();
    w.add("新しいスピード＝前のスピード＋カードの数"_sj);
    w.add("進む距離は、前のスピードと新しいスピードの平均です"_sj);
    w.add("　例）スピード４で加速６　→スピード１０、進むのは (4+10)÷2＝7"_sj);
    w.add("　例）スピード４で減速－１０→スピード－６、進むのは (4-6)÷2＝-1"_sj);
    w.add("スピードに上限も下限もありません。マイナスなら後ろへ進みます"_sj);
    w.add("位置は0.5きざみ。スタートより後ろへも、ゴールの先へも行けます"_sj);
    w.blank();
    if (level >= 3) {
        w.add("新しく引くカードは、加速が３割、減速が３割、レーザーが４割です"_sj);
        w.add("スピードを変えるたびに、エネルギーが減ります（あとのページで）"_sj);
    } else {
        w.add("新しく引くカードは、半分が加速、半分が減速です（加減速０もあり）"_sj);
    }
}

void turnsPage(PageWriter& w, int level) {
    w.start("ターンと得点"_sj);
    w.add("このゲーム：{rules}　{turns}ターン　ゴールは位置 {goal}"_sj);
    w.add("毎ターン、プレーヤーは番号の順に１人ずつ、カードを切って動きます"_sj);
    w.add("あとの番の人は、先に動いた人の新しい位置を見てから選べます"_sj);
    w.add("ゴールに着いてもレースは止まらず、最終ターンまで続きます"_sj);
    w.blank();
    w.add("順位は、最終ターンを終えたときの得点の高い順です"_sj);
    if (level == 1)
        w.add("得点は、位置点（ゴールにどれだけ近いか）だけで決まります"_sj);
    else if (level == 2)
        w.add("得点＝位置点＋ターゲット点（ターゲット１個につき{target}点）"_sj);
    else
        w.add("得点＝位置点＋ターゲット点＋攻撃点－ダメージ点"_sj);
    w.add("位置点＝{top}×位置÷ゴール（ゴールで{top}点、０より後ろはマイナス）"_sj);
    w.add("ゴールを過ぎると、位置点＝{half}－{half}×（位置－ゴール）÷ゴール"_sj);
    w.add("　少しでも過ぎればいきなり半分、ゴールの２倍の位置で０点、その先はマイナス"_sj);
    w.add("　（位置点の端数は四捨五入。ちょうど .5 は大きいほうへ）"_sj);
    w.add("だから、最終ターンにゴールのほんの手前で止まるのがいちばんです"_sj);
    w.blank();
    w.add("同じ得点なら番号の小さいほうが１位。２位以下の同点は番号順とはかぎりません"_sj);
}

void targetsPage(PageWriter& w) {
    w.start("ターゲットの取り方"_sj);
    w.add("このコースのターゲットは{count}個です（名前:位置）"_sj);
    w.addText("  {targets}");
    w.add("動いてターゲットを通りすぎるか、ちょうどその上に止まると判定されます"_sj);
    w.add("そのときのスピードが{limit}以下なら取れて、得点が{target}点ふえます"_sj);
    w.add("　後ろ向きに通っても判定されます（スピード－{limit}までなら取れます）"_sj);
    w.add("　取ったターゲットの点は、最後まで得点に入ったままです"_sj);
    w.blank();
    w.add("通るときのスピード＝前のスピード＋（新しい－前）×（そこまでに進んだ割合）"_sj);
    w.add("　ちょうど止まったときは、新しいスピードで判定です"_sj);
    w.add("　例）位置60→70、スピード12→8で、69を通るときは 12+(8-12)×0.9＝8.4"_sj);
    w.add("　例）位置60→75、スピード14→16で、69を通るときは 15.2（速すぎ）"_sj);
    w.blank();
    w.add("１回の移動で判定されるのは、まだ取っていないうちで番号のいちばん小さい１個"_sj);
    w.add("　いっしょに通ったほかのターゲットは、また通るまで判定されません"_sj);
    w.add("取れなかったターゲットは、また通れば（上から離れるときも）判定されます"_sj);
    w.add("ターゲットは１人１回ずつ取れます。ほかの人が取ったものも取れます"_sj);
}

void energyPage(PageWriter& w) {
    w.start("エネルギーと耐久度"_sj);
    w.add("エネルギー：はじめは{energy}（ターン数×10）。休み以外では回復しません"_sj);
    w.add("　スピードを変えると、変えた分だけ減ります（そのままなら減りません）"_sj);
    w.add("　足りないと、カードは残りの分しか効きません（向きはカードのとおり）"_sj);
    w.add("　　例）エネルギー６で加速１５→スピードは＋６、エネルギーは０"_sj);
    w.add("　レーザーを撃つと、使ったエネルギーが減ります（当たってもはずれても）"_sj);
    w.add("　撃たれても、当たってもはずれても、その分が減ります"_sj);
    w.add("耐久度：はじめは{durability}で、それより上にはなりません"_sj);
    w.add("　レーザーが当たると、使われたエネルギーの分だけ減ります"_sj);
    w.add("　自分が動くたびに10ずつ回復します"_sj);
    w.blank();
    w.add("自分の番のはじめに、エネルギーか耐久度が０以下なら、そのターンは休み"_sj);
    w.add("　カードは切れず、いまのスピードのまま進みます（手札もそのまま）"_sj);
    w.add("　エネルギーは＋10、耐久度は＋20回復します（０以下のほう。両方もあり）"_sj);
    w.add("　休みでも、動いた分の耐久度＋10は入ります（例：－10→休んで10→動いて20）"_sj);
    w.add("　エネルギーが大きくマイナスだと、０を超えるまで休みが続きます"_sj);
    w.blank();
    w.add("手札がレーザーばかりでも、どれかを撃つしかありません（エネルギー１でよし）"_sj);
    w.add("　レーザーではスピードは変わらないので、加速や減速のカードを待ちましょう"_sj);
}

void laserPage(PageWriter& w) {
    w.start("レーザーの撃ち方"_sj);
    w.add("レーザーのカードで、ほかのプレーヤーを１人えらんで撃ちます"_sj);
    w.add("使うエネルギーは1～50（持っている分まで）。当たってもはずれても払います"_sj);
    w.add("当たると、使ったエネルギーの分だけ相手の耐久度が減り、"_sj);
    w.add("　自分の攻撃点と、相手のダメージがふえます"_sj);
    w.add("　ダメージ点（得点から引かれる）＝受けたダメージ×1.2（四捨五入）"_sj);
    w.add("当たってもはずれても、相手のエネルギーもその分減ります"_sj);
    w.add("　相手の前のターンの終わりの値から引くので、このターンに使った分は戻ります"_sj);
    w.blank();
    w.add("攻撃成功率は、２人の距離で決まります"_sj);
    for (const Text& line : hitRateLines())
        w.addText(line);
    w.add("　これより遠いと、もっと下がります"_sj);
    w.add("　0～99の数を引いて、成功率以下なら命中（成功率71%なら100回に72回）"_sj);
    w.add("距離は、このターンに動いたあとの位置どうし（まだの人は今のスピードで）"_sj);
    w.blank();
    w.add("撃つ相手や使うエネルギーを聞かれたら、0 か [RET] でキャンセルできます"_sj);
    w.add("一人のゲームでは、レーザーは何も起こさず、なくなるだけです"_sj);
}

void chartPage(PageWriter& w, int level) {
    w.start("チャートの見かた"_sj);
    w.add("横はターン、縦は位置です。上のはしがゴールで、右のはしが最終ターン"_sj);
    w.add("　「位置」の上の数がゴールの位置、「ﾀｰﾝ {turns}」が最終ターンです"_sj);
    w.add("色の線は各プレーヤーの足あと（１は赤、２は水色、３は紫）"_sj);
    w.add("大きい□が今の番のプレーヤー、小さい□がほかの人のいまの位置です"_sj);
    w.add("　大きい□のよこの ↑ → ↓ と数は、そのプレーヤーのスピード"_sj);
    w.add("点線は予想：今の番のプレーヤーがスピードを変えないときの動き"_sj);
    if (level >= 2) {
        w.add("黄色い印と文字はターゲット（前半は左のはし、後半は右のはし）"_sj);
        w.add("黄色の×は、今の番の線や点線がターゲットを下から上へ通るところ"_sj);
        w.add("　×の腕より急な線で通ると、速すぎて取れません"_sj);
    }
    w.add("右の帯は得点：横が得点で、「0 →得点{top}」がその目盛り"_sj);
    w.add("　白い線は、その高さの位置でもらえる位置点（ゴールで最大、過ぎると半分）"_sj);
    if (level >= 2) {
        w.add("　黄色の破線は、白い線をターゲット１個分（{target}点）ずつ右へずらした線"_sj);
        w.add("　下の文字はターゲット。今の番のプレーヤーが取ったものは反転します"_sj);
    }
    w.add("　各プレーヤーの破線がいまの位置の高さ、そこからの太い横棒が今の得点"_sj);
    w.add("右上は順位、名前と得点です（今の番のプレーヤーが点滅）"_sj);
    if (level >= 3) w.add("　その下の「耐久度/ｴﾈﾙｷﾞｰ」に、各プレーヤーの耐久度とエネルギー"_sj);
    if (level >= 2) {
        w.add("ターゲットを通ると、下に門の図：○は取れた、×は取れなかったしるし"_sj);
        w.add("　線のかたむきが、通ったときのスピードです"_sj);
    }
}

} // namespace

std::vector<RulesPage> rulesPages(const Context& ctx) {
    const int level = ctx.state.rules.ruleLevel;
    const Figures figures = figuresOf(ctx);
    PageWriter w(ctx, figures);
    cardsPage(w, level);
    turnsPage(w, level);
    if (level >= 2) targetsPage(w);
    if (level >= 3) {
        energyPage(w);
        laserPage(w);
    }
    chartPage(w, level);
    return w.pages();
}

void showRulesPages(Context& ctx) {
    const std::vector<RulesPage> pages = rulesPages(ctx);
    // The original page stays as it was: the marker under it stands where
    // the full-screen window shows its own, and the pages go on in that
    // window.
    ctx.windows.currentWindow = 2;
    for (const RulesPage& page : pages) {
        turnWindowPage(ctx);
        setColour(ctx, 3);
        printInWindow(ctx, 1, page.title);
        setDefaultColour(ctx);
        for (const Text& line : page.lines)
            printInWindow(ctx, 1, line);
    }
    printInWindow(ctx, 0, "HITANY");
    waitForKeyInWindow(ctx);
}

} // namespace zelkora
