#pragma once

#include <array>
#include <optional>
#include <vector>

#include "minigame/YanConfig.h"
#include "minigame/YangCard.h"
#include "minigame/YangTray.h"

namespace engine {
class Random;
}

/// The four once-per-run helps.
enum class YangProp { AddSeat, MoveOut, Back, Reset };

/// A prop's button: the unlock button is shown, then (except add-seat, which acts at once) the prop
/// button, then neither.
enum class YangPropStage { Locked, Ready, Used };

/// What one pick led to.
enum class YangPickResult {
    Ignored,       // input blocked, or no free card there
    InTray,        // the card rests in the tray
    Triple,        // it completed three of a kind, which vanished
    Failed,        // the tray is full without a triple
    LevelCleared,  // the warm-up is cleared and the real formation is dealt
    Passed         // the real formation is cleared
};

/// The rules of one mini-game run, with no screen: two levels, the board, the tray, the out-seats,
/// the props and the revive. The screen animates what these operations decide.
class YangRun {
  public:
    /// Formations of `config` that cannot be dealt are dropped (with their warning) first.
    YangRun(YanConfig config, int pictureCount, std::vector<int> quotas, engine::Random& random);

    /// A new run at level 1 with a random warm-up formation; false when the document has no
    /// formation for one of the levels (the entrance says so instead).
    bool restart();

    /// A tap on the board cell: press and release on the same free card.
    YangPickResult pickAt(std::int32_t cellX, std::int32_t cellY);
    /// A pick of the board card with this id, when it is free.
    YangPickResult pickCard(int id);
    /// A pick of out-seat `seat`'s top card (0 to 2).
    YangPickResult pickOutSeat(int seat);

    /// Pressing the prop's unlock button; false when it is no longer shown.
    bool unlockProp(YangProp prop);
    /// Using an unlocked prop; false (and the prop stays ready) when it has nothing to act on.
    bool useMoveOut();
    bool useBack();
    bool useReset();
    YangPropStage propStage(YangProp prop) const { return props_[static_cast<std::size_t>(prop)]; }

    /// The one revive of a run: three tray cards move out and play goes on. False when the run has
    /// not failed or the revive was used.
    bool revive();

    int level() const { return level_; }
    bool gameFailed() const { return gameFailed_; }
    bool gameSuccess() const { return gameSuccess_; }
    bool hasRevived() const { return hasRevived_; }
    bool inputBlocked() const { return gameFailed_ || gameSuccess_; }
    /// The revive panel is offered on failing; after the revive only the fail panel.
    bool offersRevive() const { return gameFailed_ && !hasRevived_; }

    const Formation& formation() const { return formation_; }
    const YangCardList& cardList() const { return cardList_; }
    const YangTray& tray() const { return tray_; }
    const YangCardList& outSeat(int seat) const { return outSeats_[static_cast<std::size_t>(seat)]; }
    bool boardCleared() const;

  private:
    void dealLevel(int level);
    YangPickResult putInTray(const YangCard& card);

    YanConfig config_;
    int pictureCount_;
    std::vector<int> quotas_;
    engine::Random& random_;

    int level_ = 1;
    Formation formation_;
    YangCardList cardList_;
    YangTray tray_;
    std::array<YangCardList, YangTray::outSeatCount> outSeats_;
    std::array<YangPropStage, 4> props_{};
    bool gameFailed_ = false;
    bool gameSuccess_ = false;
    bool hasRevived_ = false;
    int nextId_ = 0;
};
