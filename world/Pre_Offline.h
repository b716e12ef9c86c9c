#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

/// The offline earnings offer: the time away turned into coin at the player level's rate, capped
/// at the longest rewarded time, taken as is or doubled through a rewarded advert.
class Pre_Offline final : public engine::Component {
    ENGINE_COMPONENT(Pre_Offline)
  public:
    double coin = 0;
    engine::WeakRef<engine::Node> root, txtTime, txtMaxTm, txtCoin, txtDoubleCoin, btnGet, btnClose, btnBg,
        btnDouble;

    /// Makes the panel from its template under the panel layer and opens it.
    static Pre_Offline* openOffer();
    /// Coin for `awaySeconds` of absence at the current player level (capped, rounded down).
    static double offlineCoin(std::int64_t awaySeconds);
    /// The rewarded seconds for an absence: the time away capped at the maximum.
    static std::int64_t rewardedSeconds(std::int64_t awaySeconds);

    void open();
    void updateShow();
    void onClickGet();
    void onClickGetDouble();
    void close();
    bool claimed() const { return claimed_; }

    void read(const engine::SceneReader& reader) override;

  protected:
    bool wantsUpdate() const override { return false; }

  private:
    void grant(double scale);
    bool claimed_ = false;
};
