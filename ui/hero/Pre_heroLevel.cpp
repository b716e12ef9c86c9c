/*
 * Shows one hero in detail, with its buffs, its level and the button for its next step.
 * `setHeroData` picks the hero and takes a copy of the hero order, `step` moves through that copy,
 * and `updateShow` draws whatever `HeroPanelRules::levelView` returns. Buttons that pay go through
 * `HeroPanelRules`, and the panel redraws on the level, fragment and hero-number events.
 */
#include "ui/hero/Pre_heroLevel.h"

#include <algorithm>

#include "config/ConfigExt.h"
#include "config/ConfigTypes.h"
#include "config/ResLoad.h"
#include "data/Data.h"
#include "engine/core/SceneReader.h"
#include "framework/Events.h"
#include "ui/PanelEffects.h"
#include "ui/PanelOpeners.h"
#include "ui/PanelUi.h"
#include "ui/hero/HeroPanelRules.h"

void Pre_heroLevel::read(const engine::SceneReader& r) {
    BasePanel::read(r);
    for (auto [key, ref] : {std::pair{"btnClose", &btnClose},
                            {"full", &full},
                            {"txtName", &txtName},
                            {"txtLevel", &txtLevel},
                            {"buff1", &buff1},
                            {"buff1Icon", &buff1Icon},
                            {"buff1Txt", &buff1Txt},
                            {"buff2", &buff2},
                            {"buff2Icon", &buff2Icon},
                            {"buff2Txt", &buff2Txt},
                            {"maxMark", &maxMark},
                            {"btnLevelUp", &btnLevelUp},
                            {"btnLevelUpShort", &btnLevelUpShort},
                            {"btnActive", &btnActive},
                            {"btnActiveShort", &btnActiveShort},
                            {"btnLeft", &btnLeft},
                            {"btnRight", &btnRight}})
        r.nodeRef(key, *ref);
}

void Pre_heroLevel::awake() {
    instance = handleAs(this);
    panel_ui::onClick(btnClose, [this] { close(); });
    panel_ui::onClick(btnLeft, [this] { step(-1); });
    panel_ui::onClick(btnRight, [this] { step(1); });
    panel_ui::onClick(btnLevelUp, [this] {
        panel_ui::sound("playButton");
        // The outcome goes straight to the common answer, which covers the costs-less tip; the new
        // level itself is drawn by the level event.
        panel_ui::answer(HeroPanelRules::levelUp(heroId));
    });
    panel_ui::onClick(btnLevelUpShort, [this] {
        panel_ui::sound("playButton");
        ui_open::heroGet();
    });
    panel_ui::onClick(btnActive, [this] {
        panel_ui::sound("playButton");
        // Other outcomes are dropped without a message here, unlike in the placement list, which
        // opens the ways of getting shards.
        if (HeroPanelRules::activate(heroId).kind == PanelOutcome::Kind::Done)
            panel_fx::heroCongratulation(heroId);
    });
    panel_ui::onClick(btnActiveShort, [] {});
}

// Only stores the choice and the order; drawing is left to `updateShow`, so a caller using this on
// a panel already shown has to run that as well.
void Pre_heroLevel::setHeroData(int id) {
    heroId = id;
    heroIds = HeroPanelRules::heroOrder();
}

void Pre_heroLevel::open() {
    BasePanel::open();
}

void Pre_heroLevel::close() {
    // Unlike the placement panel, this one may be closed while it is still opening, and it ends
    // through `destory` instead of `BasePanel::close`.
    if (isLeaving()) return;
    panel_ui::sound("playButton");
    destory();
}

void Pre_heroLevel::addEvent() {
    subs_.clear();
    subs_.push_back(Events::Changed_heroLevel.connect([this] { updateShow(); }));
    subs_.push_back(Events::Changed_heroFragment.connect([this] { updateShow(); }));
    // Only a change in the heroes owned renews the order. A level or fragment change redraws but
    // keeps the old order, so the neighbours on the left and right do not shift while the player
    // is browsing. `heroId` stays, so the same hero remains in view.
    subs_.push_back(Events::Changed_heroNum.connect([this] {
        heroIds = HeroPanelRules::heroOrder();
        updateShow();
    }));
}

void Pre_heroLevel::removeEvent() {
    subs_.clear();
}

void Pre_heroLevel::step(int delta) {
    panel_ui::sound("playButton");
    if (heroIds.empty()) return;
    auto it = std::find(heroIds.begin(), heroIds.end(), heroId);
    const int n = static_cast<int>(heroIds.size());
    // A hero missing from the list counts as standing at index 0, so a step to the right then
    // leads to index 1.
    const int at = it == heroIds.end() ? 0 : static_cast<int>(it - heroIds.begin());
    // C++ keeps the sign in `%`, so `n` is added before the second `%`. With 5 heroes, a step left
    // from index 0 gives -1, then 4, the last hero; a step right from 4 gives 5, then 0.
    heroId = heroIds[static_cast<std::size_t>(((at + delta) % n + n) % n)];
    updateShow();
}

void Pre_heroLevel::updateShow() {
    const Config::Hero* hero = Config::Hero::get(heroId);
    // With an unknown id the panel keeps what it showed before.
    if (!hero) return;
    const HeroLevelView view = HeroPanelRules::levelView(heroId);
    auto& res = ResLoad::get_instance();
    panel_ui::setSprite(full, res.loadHeroFull(hero->heroIcon));
    panel_ui::setText(txtName, HeroPanelRules::displayName(heroId));
    panel_ui::setText(txtLevel, view.levelText);
    const engine::WeakRef<engine::Node>* blocks[][3] = {{&buff1, &buff1Icon, &buff1Txt},
                                                        {&buff2, &buff2Icon, &buff2Txt}};
    for (std::size_t i = 0; i < 2; ++i) {
        const bool has = i < view.buffTexts.size();
        panel_ui::show(*blocks[i][0], has);
        if (!has) continue;
        // `buffTexts` is built from `HeroBuffList` in the same order and is never longer, so `i`
        // is a valid index in both.
        panel_ui::setSprite(*blocks[i][1], res.loadBuffIcon(hero->HeroBuffList[i]));
        panel_ui::setText(*blocks[i][2], view.buffTexts[i]);
    }
    using Button = HeroLevelView::Button;
    // `Max` has no entry: at the top level all four buttons are hidden and only `maxMark` shows.
    const std::pair<Button, const engine::WeakRef<engine::Node>*> buttons[] = {
        {Button::LevelUp, &btnLevelUp},
        {Button::LevelUpShort, &btnLevelUpShort},
        {Button::Activate, &btnActive},
        {Button::ActivateShort, &btnActiveShort}};
    panel_ui::show(maxMark, view.button == Button::Max);
    for (auto [kind, button] : buttons) {
        panel_ui::show(*button, view.button == kind);
        if (view.button != kind) continue;
        // Cost and icon are written only to the button now visible, into its children named "num"
        // and "icon"; the template must keep those names.
        panel_ui::setText(panel_ui::child(*button, "num"), view.costText);
        panel_ui::setSprite(panel_ui::child(*button, "icon"), res.loadPropIcon(view.fragmentIcon));
    }
    panel_ui::show(btnRight, true);
}
