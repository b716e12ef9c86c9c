#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "boost/AdOfferCycle.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"
#include "framework/Event.h"

/// The boosts on the home screen, ticking once a second: the coin-double button and its running
/// timer, the right-top column of boost offers (each with its show timer, its cooldown and its
/// daily limit) and the left-top column of running boosts and short tips.
///
/// Template settings: `rightTop`, `leftTop` (the two columns' roots), `btnCoinDouble`,
/// `coinDoubleRun` with `txtCoinDoubleTime` and `barCoinDouble`; the element templates
/// `iconTemplate`, `buffTemplate`, `tipTemplate`, `heroTipTemplate`, `boxTemplate` (the world's
/// crate of the random box); `iconDistance` and
/// `buffDistance` (the columns' spacing).
class Pre_Ad : public engine::Component {
    ENGINE_COMPONENT(Pre_Ad)
  public:
    static Pre_Ad* instance() { return instance_.get(); }
    /// The seconds of play at which the tutorial ended in this launch (0 when it ended before).
    static inline float guideEndTm = 0;
    static constexpr float tickTm = 1;
    static constexpr std::size_t kMaxLeftTop = 6;
    static constexpr float kTipSeconds = 3;
    static constexpr double kTipRepeatSeconds = 10;
    /// The panel that offers a row, or empty.
    static std::string_view panelOf(int adId);

    engine::WeakRef<engine::Node> rightTop, leftTop, btnCoinDouble, coinDoubleRun, txtCoinDoubleTime,
        barCoinDouble;
    std::string iconTemplate = "templates/ui/Com_AdIcon";
    std::string buffTemplate = "templates/ui/Com_AdBuff";
    std::string tipTemplate = "templates/ui/Com_AdTip";
    std::string heroTipTemplate = "templates/ui/Com_AdHeroTip";
    std::string boxTemplate = "templates/ui/Pre_AdBox";
    float iconDistance = 170;
    float buffDistance = 100;

    /// One tick of the boosts (the scheduler runs it each second; tests may call it).
    void tick();
    void resetCd(int adId) { cycle_.resetCd(adId); }
    /// Starts the timed boost of rows 2 to 5 and its left-top element.
    void addBuff(int buffId);
    void showLeftTopTip(const std::string& content);
    void showLeftTopHeroBuffProp(int heroId, int propId, double propNum);
    /// Presses the offer of `adId` as its icon (or the world box) would: opens its panel.
    void pressOffer(int adId);
    void onClickCoinDouble();

    const AdOfferCycle& cycle() const { return cycle_; }
    AdOfferCycle& cycle() { return cycle_; }
    const std::vector<engine::WeakRef<engine::Node>>& adIconList() const { return adIconList_; }
    const std::vector<engine::WeakRef<engine::Node>>& adBuffList() const { return adBuffList_; }
    const std::deque<std::string>& tipContentList() const { return tipContentList_; }

    void read(const engine::SceneReader& reader) override;
    void describe(nlohmann::json& out) const override;

  protected:
    void awake() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

  private:
    void addAdIconShow(int adId);
    void showWorldBox();
    void tickCoinDouble();
    void tickLeftTop();
    void tickIcons();
    void replaceIcons();
    void replaceLeftTop();
    void showNextTip();
    void grantCoinDouble();
    void writeCoinDoubleTime();
    std::size_t boostElementCount() const;
    engine::Node* makeLeftTop(const std::string& templatePath, std::size_t at);
    void slideOut(engine::Node& element, float x, bool icon);

    static inline engine::WeakRef<Pre_Ad> instance_;
    AdOfferCycle cycle_;
    std::vector<engine::WeakRef<engine::Node>> adIconList_;
    std::vector<engine::WeakRef<engine::Node>> adBuffList_;
    std::deque<std::string> tipContentList_;
    std::map<std::string, double> tipCdMap_;
    std::vector<ScopedConnection> connections_;
    double realTime_ = 0;
    bool sawGuideRunning_ = false;
    bool coinDoubleShowCounted_ = true;
};
