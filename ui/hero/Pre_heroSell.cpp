/*
 * Offers a hero for dismissal: shows one item of the reward that HeroPanelRules::sellReward gives
 * for heroId, then sells at factor 1 at once or at factor 2 after an advert. heroId has to be set
 * before updateShow or a tap, since both read it. While its events are connected, a change in the
 * number of heroes dismisses the panel too.
 */
#include "ui/hero/Pre_heroSell.h"

#include "config/Language.h"
#include "config/ResLoad.h"
#include "engine/core/SceneReader.h"
#include "framework/Events.h"
#include "framework/StrHelper.h"
#include "ui/PanelUi.h"
#include "ui/hero/HeroPanelRules.h"

void Pre_heroSell::read(const engine::SceneReader& r) {
    BasePanel::read(r);
    r.nodeRef("txtTitle", txtTitle);
    r.nodeRef("btnClose", btnClose);
    r.nodeRef("rewardIcon", rewardIcon);
    r.nodeRef("rewardNum", rewardNum);
    r.nodeRef("btnSell", btnSell);
    r.nodeRef("btnSellDouble", btnSellDouble);
}

void Pre_heroSell::awake() {
    instance = handleAs(this);
    panel_ui::onClick(btnClose, [this] { close(); });
    panel_ui::onClick(btnSell, [this] {
        panel_ui::sound("playButton");
        HeroPanelRules::sell(heroId, 1);
        close();
    });
    panel_ui::onClick(btnSellDouble, [this] {
        panel_ui::sound("playButton");
        // Copied so that the advert's callback holds no pointer to the panel, which may be gone
        // when it runs.
        const int id = heroId;
        panel_ui::advert("heroSell", [id] { HeroPanelRules::sell(id, 2); });
    });
    panel_ui::setText(panel_ui::child(root, "title/txtTitle"), Config::Language::data().HeroSellPanel_Title);
}

void Pre_heroSell::open() {
    BasePanel::open();
}

void Pre_heroSell::close() {
    if (opening() || closing() || isLeaving()) return;
    BasePanel::close();
}

void Pre_heroSell::addEvent() {
    // Whoever removed the hero, the offer is gone with it.
    heroNumChanged_ = Events::Changed_heroNum.connect([this] {
        close();
        if (!closing()) destory();  // during its own opening the animated close is refused
    });
}

void Pre_heroSell::removeEvent() {
    heroNumChanged_.disconnect();
}

void Pre_heroSell::updateShow() {
    const auto reward = HeroPanelRules::sellReward(heroId);
    if (reward.empty()) return;
    // The list form of a prop counter: coin when there is coin, else diamonds, else the first.
    Config::IdNum shown = reward.front();
    // A later match overwrites an earlier one, so 1 is tried last in order to win: with 3 of item
    // 5, 10 of item 2 and 200 of item 1, `shown` goes from 5 to 2 to 1. Zero amounts never replace
    // the first item.
    for (int wanted : {2, 1})
        for (const auto& item : reward)
            if (item.id == wanted && item.num > 0) shown = item;
    panel_ui::setSprite(rewardIcon, ResLoad::get_instance().loadPropIcon(shown.id));
    panel_ui::setText(rewardNum, "x" + StrHelper::num2str_5(shown.num));
}
