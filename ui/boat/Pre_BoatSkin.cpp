/*
 * Draws the boat skin list and handles buying and switching skins. Opening fixes the order of skin
 * ids, and updateShow() makes one row per id and hands each row its id to draw. A tap goes through
 * BoatPanelRules, and the panel redraws when the skin list, the current skin, coin or diamonds
 * change. The skin worn at opening is remembered, so the rest of the game hears of a change once,
 * when the panel goes.
 */
#include "ui/boat/Pre_BoatSkin.h"

#include "config/ConfigExt.h"
#include "config/ConfigTypes.h"
#include "config/Language.h"
#include "config/ResLoad.h"
#include "data/Data.h"
#include "engine/core/SceneReader.h"
#include "framework/Events.h"
#include "ui/BtnGetWay.h"
#include "ui/PanelEffects.h"
#include "ui/PanelUi.h"
#include "ui/boat/BoatPanelRules.h"

void Pre_boatSkinItem::read(const engine::SceneReader& r) {
    r.nodeRef("bgUsed", bgUsed);
    r.nodeRef("icon", icon);
    r.nodeRef("txtName", txtName);
    r.nodeRef("txtBuff1", txtBuff1);
    r.nodeRef("txtBuff2", txtBuff2);
    r.nodeRef("btnBuy", btnBuy);
    r.nodeRef("btnGetWay", btnGetWay);
    r.nodeRef("btnUse", btnUse);
    r.nodeRef("inUse", inUse);
}

// The click handlers are set once and read skinId at the time of the tap, so showData() can give
// the row another skin without wiring it again.
void Pre_boatSkinItem::awake() {
    panel_ui::onClick(btnBuy, [this] {
        const PanelOutcome outcome = BoatPanelRules::tryBuySkin(skinId);
        if (outcome.kind == PanelOutcome::Kind::Done) {
            panel_fx::skinCongratulation(skinId);
            panel_ui::sound("playButton");
            return;
        }
        // Any outcome but Done goes to the shared answer, without congratulation or button sound.
        panel_ui::answer(outcome);
    });
    panel_ui::onClick(btnUse, [this] {
        if (BoatPanelRules::useSkin(skinId)) panel_ui::sound("playButton");
    });
}

// Safe to call again on a row in use: every state part is hidden before the matching ones are
// shown. An id without a config row leaves the old picture and buttons, though skinId has already
// changed.
void Pre_boatSkinItem::showData(int id) {
    skinId = id;
    const Config::Skin* skin = Config::Skin::get(id);
    if (!skin) return;
    panel_ui::setSprite(icon, ResLoad::get_instance().loadBoatSkinIcon(id));
    panel_ui::setText(txtName, Config::Language::Get(skin->name));
    const engine::WeakRef<engine::Node>* lines[] = {&txtBuff1, &txtBuff2};
    for (std::size_t i = 0; i < 2; ++i) {
        // A skin with one buff fills the first line and hides the second; buffs past the second
        // are not shown.
        const bool has = i < skin->buffList.size();
        panel_ui::show(*lines[i], has);
        if (has) panel_ui::setText(*lines[i], ConfigExt::getBuffDesc(skin->buffList[i], 1));
    }
    for (auto* part : {&btnBuy, &btnGetWay, &btnUse, &inUse, &bgUsed}) panel_ui::show(*part, false);
    const bool owned = BoatPanelRules::ownsSkin(id);
    // Ownership is tested before the current skin, so a skin that is not owned offers buying or
    // its source, whatever currentSkin says. The buy button stays visible when the costs can't be
    // met and is just greyed.
    if (!owned && skin->getWay == "Cost") {
        panel_ui::show(btnBuy, true);
        panel_ui::showCosts(btnBuy, skin->costs);
        panel_ui::setGrey(btnBuy, !Data::isCostsEnough(skin->costs, 1));
    } else if (!owned) {
        panel_ui::show(btnGetWay, true);
        panel_ui::setText(panel_ui::child(btnGetWay, "label"),
                          Config::Language::Get("GetWay_" + skin->getWay));
    } else if (Data::gameData.currentSkin == id) {
        panel_ui::show(bgUsed, true);
        panel_ui::show(inUse, true);
    } else {
        panel_ui::show(btnUse, true);
    }
}

void Pre_BoatSkin::read(const engine::SceneReader& r) {
    BasePanel::read(r);
    r.nodeRef("txtTitle", txtTitle);
    r.nodeRef("btnClose", btnClose);
    r.nodeRef("content", content);
    itemTemplate = r.getString("itemTemplate", "templates/ui/Pre_boatSkinItem");
}

void Pre_BoatSkin::awake() {
    instance = handleAs(this);
    panel_ui::onClick(btnClose, [this] { close(); });
    panel_ui::setText(txtTitle, Config::Language::data().Skin_Title);
}

void Pre_BoatSkin::open() {
    // Filled before the base opens, so a redraw during opening already finds the ids.
    order_ = BoatPanelRules::skinOrder();
    BasePanel::open();
    skinAtOpening_ = Data::gameData.currentSkin;
}

void Pre_BoatSkin::close() {
    // A tap during the opening or closing animation is dropped, so the signal and the sound come
    // once per closing.
    if (opening() || closing() || isLeaving()) return;
    Events::trig_Changed_skinList();
    panel_ui::sound("playButton");
    BasePanel::close();
}

void Pre_BoatSkin::destory() {
    // Compared with the skin at opening, not tracked per tap: going from skin 1 to 2 and back to 1
    // sends nothing.
    const bool changed = Data::gameData.currentSkin != skinAtOpening_;
    BasePanel::destory();
    if (changed) Events::trig_Update_Skin();
}

void Pre_BoatSkin::addEvent() {
    // Dropping the old connections first keeps a second call from redrawing twice per signal.
    subs_.clear();
    const auto redraw = [this] { updateShow(); };
    subs_.push_back(Events::Changed_skinList.connect(redraw));
    subs_.push_back(Events::Changed_currentSkin.connect(redraw));
    // Coin and diamonds matter because the buy buttons grey out by what the player can pay.
    subs_.push_back(Events::Changed_coin.connect([this](double) { updateShow(); }));
    subs_.push_back(Events::Changed_diamond.connect([this](int) { updateShow(); }));
}

void Pre_BoatSkin::removeEvent() {
    subs_.clear();
}

void Pre_BoatSkin::updateShow() {
    engine::Node* list = content.get();
    if (!list) return;
    // Rows are made once and reused by later redraws. A template that gives no item ends the loop,
    // which would otherwise never reach its size.
    while (rows_.size() < order_.size()) {
        auto made = panel_ui::instantiate(itemTemplate, *list);
        auto* item = made ? made->getComponent<Pre_boatSkinItem>() : nullptr;
        if (!item) break;
        rows_.push_back(item->handleAs(item));
    }
    // Rows stack downwards by kRowHeight: three rows sit at 0, -230 and -460, and the content
    // becomes 690 high for scrolling. A row whose node is gone takes no space.
    float y = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (Pre_boatSkinItem* item = rows_[i].get()) {
            item->node().setAnchoredPosition({0, -y});
            item->showData(order_[i]);
            y += kRowHeight;
        }
    list->setSize({list->size().x, y});
}
