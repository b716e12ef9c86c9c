/*
 * Turns the saved sign-in entries and a chosen key into the values the panel draws, and builds the
 * seventh day's reward text. Nothing is cached or changed here, so the panel asks for a new view
 * after each claim or choice.
 */
#include "ui/sign/SignPanelRules.h"

#include <cmath>
#include <sstream>

#include "config/Config.h"
#include "data/Data.h"
#include "ui/UiView.h"
#include "ui/hero/HeroPanelRules.h"

SignPanelView SignPanelRules::view(const std::string& chosenDay) {
    SignPanelView out;
    const auto& entries = Data::signData.days;
    for (std::size_t i = 0; i < out.days.size(); ++i) {
        SignPanelView::Day& day = out.days[i];
        day.reward = SignDataCtrl::rewardOf(i);
        // A view without an entry still gets its reward but can match only by index text. It
        // leaves chosenEntry empty, so the button stays NotOpen.
        if (i >= entries.size()) {
            day.now = chosenDay == viewKey(i);
            continue;
        }
        const SignDayData& entry = entries[i];
        day.hasEntry = true;
        day.got = entry.geted && entry.getedAd;
        day.red = !entry.geted;
        day.canGet = !entry.geted || !entry.getedAd;
        if (entry.dayStr == chosenDay) {
            day.now = true;
            out.chosenEntry = i;
        }
    }
    if (out.chosenEntry) {
        const SignDayData& entry = entries[*out.chosenEntry];
        // The plain claim comes first: geted true with getedAd false gives GetAd.
        out.button = !entry.geted     ? SignPanelView::Button::Get
                     : !entry.getedAd ? SignPanelView::Button::GetAd
                                      : SignPanelView::Button::Geted;
    }
    return out;
}

std::string SignPanelRules::propName(int propId) {
    if (propId == 1) return ui::text("PropName_coin");
    if (propId == 2) return ui::text("PropName_diamonds");
    // An id that is neither fixed above nor in the table ends as an empty name.
    if (const Config::Prop* prop = Config::Prop::get(propId)) {
        if (prop->propType == "Hero") return HeroPanelRules::displayName(propId);
        return ui::text(prop->propName);
    }
    return {};
}

std::string SignPanelRules::plainNumber(double amount) {
    // The limit keeps the cast within long long and drops the decimals of whole amounts: 1800.0
    // gives "1800", while 2.5 goes through the stream.
    if (std::isfinite(amount) && amount == std::trunc(amount) && std::fabs(amount) < 1e15)
        return std::to_string(static_cast<long long>(amount));
    std::ostringstream out;
    out << amount;
    return out.str();
}

std::string SignPanelRules::day7Text(const Config::IdNum_Double& reward) {
    return ui::format(ui::text("Sign_TipLogin7Day2"), {propName(reward.id) + " x" + plainNumber(reward.num)});
}
