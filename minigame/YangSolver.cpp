#include "minigame/YangSolver.h"

#include <limits>

#include "engine/platform/Random.h"
#include "minigame/YangRun.h"

namespace {

int countShape(const YangCardList& cards, std::int32_t shape, bool freeOnly) {
    int n = 0;
    for (const YangCard& card : cards)
        if (card.shape == shape && (!freeOnly || card.onTop)) ++n;
    return n;
}

// Covered cards whose only cover is the card at `index`.
int uncoveredBy(const YangCardList& cards, std::size_t index) {
    const YangCard& picked = cards[index];
    int freed = 0;
    for (std::size_t i = 0; i < index; ++i) {
        const YangCard& card = cards[i];
        if (card.onTop || picked.layer <= card.layer || !card.isCardCover(picked)) continue;
        bool otherCover = false;
        for (std::size_t j = i + 1; j < cards.size() && !otherCover; ++j)
            otherCover = j != index && cards[j].layer > card.layer && card.isCardCover(cards[j]);
        if (!otherCover) ++freed;
    }
    return freed;
}

struct Choice {
    double score = -std::numeric_limits<double>::infinity();
    int boardId = -1;  // a board card, or
    int outSeat = -1;  // an out-seat's top
};

}  // namespace

bool YangSolver::pickOnce(YangRun& run) {
    const YangCardList& board = run.cardList();
    const YangCardList& tray = run.tray().cards();
    const int room = run.tray().seatNum() - static_cast<int>(tray.size());

    auto available = [&](std::int32_t shape) {
        int n = countShape(board, shape, true);
        for (int s = 0; s < YangTray::outSeatCount; ++s)
            if (!run.outSeat(s).empty() && run.outSeat(s).back().shape == shape) ++n;
        return n;
    };
    auto consider = [&](Choice& best, const YangCard& card, int freed, int boardId, int outSeat) {
        const int inTray = countShape(tray, card.shape, false);
        double score;
        if (inTray == 2) {
            score = 1000.0;
        } else {
            if (room <= 1) return;  // it would fill the tray without a triple
            score = 40.0 * inTray + 6.0 * freed;
            if (inTray + available(card.shape) >= 3) score += 60.0;
            if (room == 2 && inTray == 0) score -= 200.0;  // leaves no seat for a second of a kind
        }
        score += random_.next01();
        if (score > best.score) {
            best.score = score;
            best.boardId = boardId;
            best.outSeat = outSeat;
        }
    };

    Choice best;
    for (std::size_t i = 0; i < board.size(); ++i)
        if (board[i].onTop) consider(best, board[i], uncoveredBy(board, i), board[i].id, -1);
    for (int s = 0; s < YangTray::outSeatCount; ++s)
        if (!run.outSeat(s).empty()) consider(best, run.outSeat(s).back(), 0, -1, s);

    const bool tight = best.boardId < 0 && best.outSeat < 0;
    if (useProps_ && (tight || best.score < 0.0)) {
        if (run.useMoveOut()) return true;
        if (run.useReset()) return true;
    }
    if (tight) {
        // Every pick fills the tray: take any free card and lose.
        for (const YangCard& card : board)
            if (card.onTop) return run.pickCard(card.id) != YangPickResult::Ignored;
        for (int s = 0; s < YangTray::outSeatCount; ++s)
            if (!run.outSeat(s).empty()) return run.pickOutSeat(s) != YangPickResult::Ignored;
        return false;
    }
    const YangPickResult result =
        best.boardId >= 0 ? run.pickCard(best.boardId) : run.pickOutSeat(best.outSeat);
    return result != YangPickResult::Ignored;
}

bool YangSolver::playLevel(YangRun& run) {
    const int level = run.level();
    if (useProps_)
        for (YangProp prop : {YangProp::AddSeat, YangProp::MoveOut, YangProp::Back, YangProp::Reset})
            run.unlockProp(prop);
    while (run.level() == level && !run.gameSuccess()) {
        if (run.gameFailed()) {
            if (!useProps_ || !run.revive()) return false;
            continue;
        }
        if (!pickOnce(run)) return false;
    }
    return true;
}

double rateFormation(const Formation& formation, int pictureCount, const std::vector<int>& quotas, int deals,
                     std::uint64_t seed, bool useProps) {
    if (deals <= 0) return 0.0;
    YanConfig config;
    config.levelFormations1 = {formation};
    config.levelFormations2 = {formation};
    engine::Random random(seed);
    int cleared = 0;
    for (int deal = 0; deal < deals; ++deal) {
        YangRun run(config, pictureCount, quotas, random);
        if (!run.restart()) return 0.0;
        YangSolver solver(useProps, random);
        if (solver.playLevel(run)) ++cleared;
    }
    return static_cast<double>(cleared) / deals;
}
