#pragma once

#include "boost/RewardedAdProvider.h"

/// The desktop build's advert service: there is no advertising network, so an advert "loads"
/// after a short delay of game time and never fails. Nothing leaves the machine, nothing is
/// tracked. Delays run on the main loop, so reports come on the main thread.
class LocalAdProvider final : public RewardedAdProvider {
  public:
    explicit LocalAdProvider(float loadSeconds = 1.5f) : loadSeconds_(loadSeconds) {}
    void initialize(std::function<void()> onComplete) override;
    std::unique_ptr<RewardedAd> create(const std::string& unitId) override;

  private:
    float loadSeconds_;
};
