/*
 * Fills the advert cache as a chain: init starts the provider, its completion starts one load, and
 * each success starts the next until three slots exist. A failure removes its slot and resumes the
 * chain after a delay. Provider reports are queued to the main loop before they touch the static
 * state, and each carries the generation it was started in, so reports from before a reset are
 * dropped. Granting through AdItem::Show stands apart from this and does not look at the loading
 * state.
 */
#include "boost/AdService.h"

#include <algorithm>

#include "data/UserDataCtrl.h"
#include "engine/platform/Log.h"
#include "framework/MainLoop.h"

void AdItem::Show(const std::function<void()>& callBack) {
    if (callBack) callBack();
    UserDataCtrl::AddDayAdNum(1);
}

const std::vector<std::string>& AdService::testUnitList() {
    static const std::vector<std::string> units = {"local-test"};
    return units;
}

const std::vector<std::string>& AdService::productionUnitList() {
    static const std::vector<std::string> units = {"local-1", "local-2", "local-3"};
    return units;
}

void AdService::setProvider(std::unique_ptr<RewardedAdProvider> provider) {
    provider_ = std::move(provider);
}

void AdService::reset() {
    inited_ = false;
    retryCount_ = 0;
    adIdList_.clear();
    adList_.clear();
    noneAd_.reset();
    provider_.reset();
    ++generation_;
}

void AdService::init() {
    if (inited_) return;
    inited_ = true;
    adIdList_ = is_test ? testUnitList() : productionUnitList();
    if (!provider_) {
        engine::Log::info("adverts: no advert service installed, offers are granted without adverts");
        return;
    }
    const int generation = generation_;
    provider_->initialize([generation] {
        MainLoop::addTodo([generation] {
            if (generation == generation_) loadAd();
        });
    });
}

std::shared_ptr<AdItem> AdService::newSlot() {
    std::string unit;
    if (!adIdList_.empty()) {
        unit = adIdList_.front();
        // The units take turns: local-1, local-2, local-3, then local-1 again, so the load after a
        // failure asks the next unit.
        std::rotate(adIdList_.begin(), adIdList_.begin() + 1, adIdList_.end());
    }
    auto slot = std::make_shared<AdItem>(unit);
    if (provider_) slot->rewardedAd = provider_->create(unit);
    return slot;
}

void AdService::loadAd() {
    if (adList_.size() >= cacheNum || !provider_) return;
    auto slot = newSlot();
    adList_.push_back(slot);
    if (!slot->rewardedAd) return;
    const int generation = generation_;
    // The callbacks hold the slot weakly, because the slot owns the advert that may keep them; a
    // strong pointer could form a cycle.
    std::weak_ptr<AdItem> weak = slot;
    slot->rewardedAd->load(
        [weak, generation] {
            MainLoop::addTodo([weak, generation] {
                if (generation == generation_) onLoaded(weak);
            });
        },
        [weak, generation](const std::string& why) {
            MainLoop::addTodo([weak, generation, why] {
                if (generation != generation_) return;
                engine::Log::warning("adverts: a load failed: " + why);
                onFailed(weak);
            });
        });
}

void AdService::onLoaded(const std::weak_ptr<AdItem>&) {
    retryCount_ = 0;
    loadAd();
}

void AdService::onFailed(const std::weak_ptr<AdItem>& weak) {
    auto slot = weak.lock();
    if (slot) std::erase(adList_, slot);
    ++retryCount_;
    // The wait grows with each failure in a row: 2 seconds, then 4, then 6, until a success sets
    // the count back to 0.
    const float delay = retryUpTm * static_cast<float>(retryCount_);
    const int generation = generation_;
    MainLoop::addDelayAction(MainLoop::Action::fromCallable([slot, generation] {
                                 if (generation != generation_) return;
                                 if (slot) slot->callback = {};
                                 loadAd();
                             }),
                             delay);
}

AdItem& AdService::getAd(const std::string&) {
    if (!adList_.empty()) return *adList_.front();
    // The placeholder is made on first need and kept until reset. No load is started for it.
    if (!noneAd_) noneAd_ = newSlot();
    return *noneAd_;
}

bool AdService::hasCache() {
    return !adList_.empty() && adList_.front()->isLoaded();
}
