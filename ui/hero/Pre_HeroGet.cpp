/*
 * Two panels around getting heroes. `Pre_HeroGet` keeps one row for each entry of the `HeroGetWay`
 * table, making or destroying rows until the counts match and then refilling and stacking them;
 * each row hands its way to its `BtnGetWay` button. `Pre_DiamondHeroBoxGet` only wires its close
 * button and exposes `content` for others to fill.
 */
#include "ui/hero/Pre_HeroGet.h"

#include "config/Config.h"
#include "config/ConfigTypes.h"
#include "config/Language.h"
#include "data/DataEnums.h"
#include "engine/core/SceneReader.h"
#include "ui/BtnGetWay.h"
#include "ui/PanelOpeners.h"
#include "ui/PanelUi.h"

void Pre_heroWayItem::read(const engine::SceneReader& r) {
    r.nodeRef("txtDesc", txtDesc);
    r.nodeRef("btnWay", btnWay);
}

void Pre_heroWayItem::awake() {}

void Pre_heroWayItem::setData(const std::string& descKey, const std::string& way) {
    getWay = way;
    panel_ui::setText(txtDesc, Config::Language::Get(descKey));
    // A way name that does not parse becomes `GetWay::None`, so a wrong config entry still yields
    // a row with its text.
    if (auto* button = btnWay ? btnWay->getComponent<BtnGetWay>() : nullptr)
        button->setGetWay(parseEnum<GetWay>(way).value_or(GetWay::None));
}

void Pre_HeroGet::read(const engine::SceneReader& r) {
    BasePanel::read(r);
    r.nodeRef("txtTitle", txtTitle);
    r.nodeRef("btnClose", btnClose);
    r.nodeRef("content", content);
    itemTemplate = r.getString("itemTemplate", "templates/ui/Pre_heroWayItem");
}

void Pre_HeroGet::awake() {
    instance = handleAs(this);
    panel_ui::onClick(btnClose, [this] { close(); });
    panel_ui::setText(txtTitle, Config::Language::data().HeroGetPanel_Title);
}

void Pre_HeroGet::open() {
    BasePanel::open();
}

void Pre_HeroGet::close() {
    // Taps during the opening or closing are ignored, so a second tap cannot start another close.
    if (opening() || closing() || isLeaving()) return;
    BasePanel::close();
}

void Pre_HeroGet::updateShow() {
    engine::Node* list = content.get();
    if (!list) return;
    const auto& ways = Config::data->HeroGetWay;
    while (rows_.size() < ways.size()) {
        auto made = panel_ui::instantiate(itemTemplate, *list);
        auto* item = made ? made->getComponent<Pre_heroWayItem>() : nullptr;
        // A template that cannot be made ends the loop instead of repeating it forever. `rows_`
        // may then be shorter than `ways`, which is why the loop below runs over `rows_`.
        if (!item) break;
        rows_.push_back(item->handleAs(item));
    }
    while (rows_.size() > ways.size()) {
        if (auto* item = rows_.back().get()) item->node().destroy();
        rows_.pop_back();
    }
    // `y` grows downwards and is negated for the position: three rows of 140 stand at 0, -140 and
    // -280, and the list becomes 420 high. A row whose node is gone takes no space.
    float y = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (Pre_heroWayItem* item = rows_[i].get()) {
            item->setData(ways[i].desc, ways[i].getWay);
            item->node().setAnchoredPosition({0, -y});
            y += kRowHeight;
        }
    list->setSize({list->size().x, y});
}

void Pre_DiamondHeroBoxGet::read(const engine::SceneReader& r) {
    BasePanel::read(r);
    r.nodeRef("btnClose", btnClose);
    r.nodeRef("content", content);
}

void Pre_DiamondHeroBoxGet::awake() {
    instance = handleAs(this);
    panel_ui::onClick(btnClose, [this] { close(); });
}

void Pre_DiamondHeroBoxGet::open() {
    BasePanel::open();
}

void Pre_DiamondHeroBoxGet::close() {
    if (opening() || closing() || isLeaving()) return;
    BasePanel::close();
}
