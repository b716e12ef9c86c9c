#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boost/RewardedAdProvider.h"

/// One advert slot of the cache: the advert unit it was made for and its advert.
class AdItem {
  public:
    explicit AdItem(std::string unitId) : id(std::move(unitId)) {}
    std::string id;
    std::unique_ptr<RewardedAd> rewardedAd;
    std::function<void()> callback;

    bool isLoaded() const { return rewardedAd && rewardedAd->isLoaded(); }
    /// Grants at once: runs `callBack`, then counts one more advert for the day.
    void Show(const std::function<void()>& callBack);
};

/// The one gate through which every boost, offer and revive is granted. Keeps up to `cacheNum`
/// adverts loading in the background, one at a time, with a linear back-off after failures
/// (`retryUpTm` x failures in a row). Granting never waits for the cache.
class AdService {
  public:
    static inline bool is_test = false;
    static const std::vector<std::string>& testUnitList();
    static const std::vector<std::string>& productionUnitList();

    static constexpr std::size_t cacheNum = 3;
    static constexpr float retryUpTm = 2.0f;

    /// The service to load from; the boot installs one before `init` (the desktop's local one).
    static void setProvider(std::unique_ptr<RewardedAdProvider> provider);
    /// Once; later calls do nothing. Without a provider the cache stays empty.
    static void init();
    /// The first slot of the cache, loaded or not; the placeholder while the cache is empty.
    /// `type` names the placement (see the callers); the service does not use it.
    static AdItem& getAd(const std::string& type = "");
    static bool hasCache();

    static bool inited() { return inited_; }
    static int retryCount() { return retryCount_; }
    static const std::vector<std::shared_ptr<AdItem>>& adList() { return adList_; }
    static const std::vector<std::string>& AdIdList() { return adIdList_; }
    /// Back to "never started", provider dropped (tests; a new game in one process).
    static void reset();

  private:
    static void loadAd();
    static std::shared_ptr<AdItem> newSlot();
    static void onLoaded(const std::weak_ptr<AdItem>& slot);
    static void onFailed(const std::weak_ptr<AdItem>& slot);

    static inline bool inited_ = false;
    static inline int retryCount_ = 0;
    static inline std::vector<std::string> adIdList_;
    static inline std::vector<std::shared_ptr<AdItem>> adList_;
    static inline std::shared_ptr<AdItem> noneAd_;
    static inline std::unique_ptr<RewardedAdProvider> provider_;
    /// Bumped by `reset`, so reports of an earlier start are ignored.
    static inline int generation_ = 0;
};
