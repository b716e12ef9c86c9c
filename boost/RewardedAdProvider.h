#pragma once

#include <functional>
#include <memory>
#include <string>

/// One rewarded advert of an advert unit, as the advertising service hands it out.
class RewardedAd {
  public:
    virtual ~RewardedAd() = default;
    virtual bool isLoaded() const = 0;
    /// Starts loading; exactly one of the two reports follows, possibly on another thread.
    virtual void load(std::function<void()> onLoaded,
                      std::function<void(const std::string& why)> onFailed) = 0;
};

/// The seam to a rewarded-advert service. Reports may arrive on any thread; the advert service
/// hands them to the main thread before it touches anything.
class RewardedAdProvider {
  public:
    virtual ~RewardedAdProvider() = default;
    /// Starts the service; `onComplete` follows once (possibly on another thread).
    virtual void initialize(std::function<void()> onComplete) = 0;
    virtual std::unique_ptr<RewardedAd> create(const std::string& unitId) = 0;
};
