/*
 * Binds the nodes of one upgrade row by their scene keys and paints a finished IslandRowView onto
 * them, without attaching any click handlers.
 */
#include "ui/island/Pre_IslandLvItem.h"

#include "engine/core/SceneReader.h"
#include "ui/PanelUi.h"

void Pre_IslandLvItem::read(const engine::SceneReader& r) {
    r.nodeRef("icon", icon);
    r.nodeRef("txtLabel", txtLabel);
    r.nodeRef("txtValue", txtValue);
    r.nodeRef("bar", bar);
    r.nodeRef("maxMark", maxMark);
    r.nodeRef("btnLevelUp", btnLevelUp);
    r.nodeRef("btnReset", btnReset);
}

void Pre_IslandLvItem::show(const IslandRowView& view) {
    using panel_ui::show;
    panel_ui::setText(txtLabel, view.label);
    panel_ui::setText(txtValue, view.value);
    panel_ui::setFill(bar, view.bar);
    show(maxMark, view.max);
    show(btnReset, view.button == IslandRowView::Button::Reset);
    const bool levelUp = view.button == IslandRowView::Button::LevelUp;
    show(btnLevelUp, levelUp);
    // Costs and grey are written only while the level-up button shows; for Reset or any other
    // value the hidden button is left as it was.
    if (levelUp) {
        panel_ui::showCosts(btnLevelUp, view.costs);
        panel_ui::setGrey(btnLevelUp, view.grey);
    }
}
