/*
 * Turns a list of granted rewards into congratulations, tips and bursts. Both list forms of
 * showAni end in show, which asks congratulationFor about each entry: a hero or fragment goes to
 * congratulate, and anything else becomes an icon tip. Nothing here grants a reward; it only
 * presents them.
 */
#include "ui/RewardShowAni.h"

#include "config/ResLoad.h"
#include "data/DataEnums.h"
#include "framework/ExtEnum.h"
#include "framework/StrHelper.h"
#include "ui/EffectsAni.h"
#include "ui/RewardAmounts.h"
#include "ui/Tips.h"
#include "ui/UiView.h"

namespace {

// Empty when the prop has no row or its type text doesn't parse; such a reward is then shown as an
// ordinary tip.
std::optional<PropType> typeOf(int propId) {
    const Config::Prop* prop = Config::Prop::get(propId);
    return prop ? ExtEnum::parse<PropType>(prop->propType) : std::nullopt;
}

// Cuts off the fraction, so 3.9 gives "3".
std::string plainNumber(double amount) {
    return std::to_string(static_cast<long long>(amount));
}

}  // namespace

bool RewardShowAni::congratulationFor(const Config::IdNum_Double& reward, bool twoFlagForm,
                                      Congratulation& out) {
    const auto type = typeOf(reward.id);
    if (type == PropType::Hero) {
        const Config::Hero* hero = Config::Hero::get(reward.id);
        // A hero prop without a hero row falls back to the icon tip in show.
        if (!hero) return false;
        out = {};
        out.heroIcon = hero->heroIcon;
        out.text =
            ui::format(ui::text("HeroNameQuality_" + hero->heroQuality), {ui::text(hero->name)}) + "x1";
        return true;
    }
    if (type == PropType::Fragment) {
        // The row can't be null here, because typeOf needed it to find the type.
        const Config::Prop* prop = Config::Prop::get(reward.id);
        out = {};
        out.boxImage = ResLoad::get_instance().loadPropIcon(reward.id);
        out.boxScale = twoFlagForm ? 0.8f : 1.f;
        out.text = ui::text(prop->propName) + " +" + plainNumber(reward.num);
        return true;
    }
    return false;
}

void RewardShowAni::congratulate(const Congratulation& content) {
    if (openCongratulation) {
        openCongratulation(content);
        return;
    }
    // Until the congratulation panel is there, the same words as a tip.
    if (content.boxImage.empty())
        Tips::show(content.text, 2);
    else
        Tips::show(content.text, content.boxImage, 2);
}

void RewardShowAni::showAni(const std::vector<Config::IdNum_Double>& rewards, bool isCoinScale) {
    show(rewards, false, true, isCoinScale);
}

void RewardShowAni::showAni(const std::vector<Config::IdNum_Double>& rewards, bool isShowTitle,
                            bool isCoinScale) {
    show(rewards, true, isShowTitle, isCoinScale);
}

// `twoFlagForm` tells which showAni overload was called and affects only the size of a fragment's
// box. The burst flags last for one call: two coin entries and one diamond entry give three icon
// tips but one burst of each kind.
void RewardShowAni::show(const std::vector<Config::IdNum_Double>& rewards, bool twoFlagForm, bool isShowTitle,
                         bool isCoinScale) {
    bool coinBurst = false;
    bool diamondBurst = false;
    for (const auto& reward : rewards) {
        Congratulation content;
        if (congratulationFor(reward, twoFlagForm, content)) {
            congratulate(content);
            continue;
        }
        const double amount =
            isCoinScale ? RewardAmounts::coinScaled(reward, RewardAmounts::Rate::Offline) : reward.num;
        // Asked for once per ordinary reward, yet a long list doesn't repeat the title: Tips drops
        // the same text when it comes again within its duplicate window, and icon tips in between
        // don't reset that check.
        if (isShowTitle) Tips::show(ui::text("Congratulations_Title"), 2);
        Tips::show("+" + StrHelper::num2str_5(amount), ResLoad::get_instance().loadPropIcon(reward.id), 2);
        if (reward.id == RewardAmounts::kDiamond && !diamondBurst) {
            diamondBurst = true;
            EffectsAni::diamondAni();
        } else if (reward.id == RewardAmounts::kCoin && !coinBurst) {
            coinBurst = true;
            EffectsAni::coinAni();
        }
    }
}

void RewardShowAni::showSkinAni(int skinId, const std::string& skinName) {
    Congratulation content;
    content.boxImage = ResLoad::get_instance().loadBoatSkinIcon(skinId);
    content.text = skinName + " +1";
    congratulate(content);
}
