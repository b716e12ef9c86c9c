/*
 * Stands in for an advert service by turning each load into a delayed action on the main loop,
 * which marks the advert loaded and then reports it.
 */
#include "boost/LocalAdProvider.h"

#include <memory>

#include "framework/MainLoop.h"

namespace {

class LocalAd final : public RewardedAd {
  public:
    explicit LocalAd(float seconds) : seconds_(seconds) {}
    bool isLoaded() const override { return *loaded_; }
    void load(std::function<void()> onLoaded, std::function<void(const std::string&)>) override {
        // The flag is shared so that a delay outliving this advert writes nowhere harmful.
        auto loaded = loaded_;
        MainLoop::addDelayAction(MainLoop::Action::fromCallable([loaded, onLoaded = std::move(onLoaded)] {
                                     *loaded = true;
                                     // The flag is already true here, so a listener that asks
                                     // isLoaded from the report gets yes.
                                     if (onLoaded) onLoaded();
                                 }),
                                 seconds_);
    }

  private:
    float seconds_;
    std::shared_ptr<bool> loaded_ = std::make_shared<bool>(false);
};

}  // namespace

// Completes inside the call, before initialize returns.
void LocalAdProvider::initialize(std::function<void()> onComplete) {
    if (onComplete) onComplete();
}

std::unique_ptr<RewardedAd> LocalAdProvider::create(const std::string&) {
    return std::make_unique<LocalAd>(loadSeconds_);
}
