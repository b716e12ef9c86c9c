/*
 * Fills the placement panel for the place in `islandId`, which `setData` has to set before
 * `updateShow` runs. The hero standing there goes into the top slot, and every other hero becomes
 * a row whose mode decides its buttons. A row's send, recall and activate buttons call
 * `HeroPanelRules` and redraw nothing themselves; the panel rebuilds all rows when one of the four
 * hero events it listens to fires. The followed level-up hints sit in a static list, so they
 * outlive both the rows and the panel.
 */
#include "ui/hero/Pre_HeroSend.h"

#include <algorithm>
#include <string>

#include "config/ConfigExt.h"
#include "config/ConfigTypes.h"
#include "config/ExtConfig.h"
#include "config/Language.h"
#include "config/ResLoad.h"
#include "data/Data.h"
#include "engine/core/SceneReader.h"
#include "framework/Events.h"
#include "framework/GameServices.h"
#include "framework/StrHelper.h"
#include "ui/PanelEffects.h"
#include "ui/PanelOpeners.h"
#include "ui/PanelUi.h"
#include "ui/hero/HeroPanelRules.h"

namespace {

// The wharf takes its name from the language texts, so it is handled before the island table is
// asked. An unknown island gives an empty name.
std::string placeName(int placeId) {
    const Config::Language& texts = Config::Language::data();
    if (placeId == HeroData::kWharf) return texts.wharfName;
    const Config::Island* row = Config::Island::get(placeId);
    return row ? Config::Language::Get(row->name) : std::string();
}

// Fills the buff block at `index`, or hides it when the hero has fewer buffs: with one buff, index
// 1 hides the second block. A hidden block keeps its old icon and text.
void showBuff(const engine::WeakRef<engine::Node>& block, const engine::WeakRef<engine::Node>& icon,
              const engine::WeakRef<engine::Node>& text, const Config::Hero& hero, std::size_t index,
              int level) {
    const bool has = index < hero.HeroBuffList.size();
    panel_ui::show(block, has);
    if (!has) return;
    const int buffId = hero.HeroBuffList[index];
    panel_ui::setSprite(icon, ResLoad::get_instance().loadBuffIcon(buffId));
    panel_ui::setText(text, ConfigExt::getBuffDesc(buffId, level));
}
}  // namespace

// ---- one row -----------------------------------------------------------------------------------

void Pre_heroSendPanelItem::read(const engine::SceneReader& r) {
    // The first entry spells out `std::pair` because the list takes its element type from it; the
    // brace-only entries after it could not be deduced alone.
    for (auto [key, ref] : {std::pair{"head", &head},
                            {"face", &face},
                            {"lvUp", &lvUp},
                            {"txtName", &txtName},
                            {"txtLevel", &txtLevel},
                            {"txtPlace", &txtPlace},
                            {"buff1", &buff1},
                            {"buff1Icon", &buff1Icon},
                            {"buff1Txt", &buff1Txt},
                            {"buff2", &buff2},
                            {"buff2Icon", &buff2Icon},
                            {"buff2Txt", &buff2Txt},
                            {"btnSend", &btnSend},
                            {"btnRecall", &btnRecall},
                            {"btnSell", &btnSell},
                            {"btnActive", &btnActive},
                            {"activeIcon", &activeIcon},
                            {"activeNum", &activeNum},
                            {"activeMask", &activeMask}})
        r.nodeRef(key, *ref);
}

// The handlers read `heroId` and `placeId_` at the time of the tap, so wiring them here works
// although `setData` fills those fields later.
void Pre_heroSendPanelItem::awake() {
    panel_ui::onClick(head, [this] {
        // The hint's state is read before it is hidden, since `openLevelFromRow` marks a hint as
        // followed only if it was showing.
        const bool hint = lvUp && lvUp->activeSelf();
        panel_ui::show(lvUp, false);
        Pre_HeroSend::openLevelFromRow(heroId, hint);
    });
    panel_ui::onClick(btnSend, [this] {
        panel_ui::sound("playButton");
        HeroPanelRules::place(heroId, placeId_);
    });
    panel_ui::onClick(btnRecall, [this] {
        panel_ui::sound("playButton");
        HeroPanelRules::recall(placeId_);
    });
    panel_ui::onClick(btnSell, [this] {
        panel_ui::sound("playButton");
        ui_open::heroSell(heroId);
    });
    panel_ui::onClick(btnActive, [this] {
        panel_ui::sound("playButton");
        // Only these two outcomes get an answer; a refusal, such as for a hero already owned,
        // passes silently.
        const PanelOutcome outcome = HeroPanelRules::activate(heroId);
        if (outcome.kind == PanelOutcome::Kind::Done)
            panel_fx::heroCongratulation(heroId);
        else if (outcome.kind == PanelOutcome::Kind::FragmentsLess)
            ui_open::heroGet();
    });
}

// Fills the row for one hero. `placeId` is the place the panel is open for, the target of send and
// recall, and not necessarily where this hero stands. For an id without a config row, only the
// three fields are set and the nodes stay as they are.
void Pre_heroSendPanelItem::setData(int id, Mode rowMode, int placeId) {
    heroId = id;
    mode = rowMode;
    placeId_ = placeId;
    const Config::Hero* hero = Config::Hero::get(id);
    if (!hero) return;
    const HeroData* owned = Data::getHeroDataWithHeroId(id);
    const Config::Language& texts = Config::Language::data();
    panel_ui::setSprite(face, ResLoad::get_instance().loadHeroHeadNew(hero->heroIcon).value_or("miss"));
    panel_ui::setText(txtName, HeroPanelRules::displayName(id));
    panel_ui::setText(txtLevel, owned ? ExtConfig::JoinArgs(texts.Lv, {std::to_string(owned->level)})
                                      : texts.MasterPanel_label_notGet);
    // A hero not owned shows its buffs as they would be at level 1.
    const int level = owned ? owned->level : 1;
    showBuff(buff1, buff1Icon, buff1Txt, *hero, 0, level);
    showBuff(buff2, buff2Icon, buff2Txt, *hero, 1, level);
    panel_ui::show(lvUp,
                   owned && HeroPanelRules::showsLevelUpHint(*owned, Pre_HeroSend::heroLevelUpTipLimit));
    // Stays empty for a hero that is not owned or stands nowhere, which hides the text below. A
    // row in `PlacedHere` mode hides it too, as the panel is already about that place.
    std::string place;
    if (owned && owned->islandId != HeroData::kNowhere)
        place = owned->islandId == HeroData::kWharf
                    ? ExtConfig::JoinArgs(texts.MasterPanel_label_islandMaster, {texts.wharfName})
                    : placeName(owned->islandId);
    panel_ui::setText(txtPlace, place);
    panel_ui::show(txtPlace, !place.empty() && rowMode != Mode::PlacedHere);
    // `OwnedElsewhere` matches none of these four, so a hero standing at another place gets no
    // button here: it can be neither sold nor moved from this list.
    panel_ui::show(btnSend, rowMode == Mode::OwnedFree);
    panel_ui::show(btnSell, rowMode == Mode::OwnedFree);
    panel_ui::show(btnRecall, rowMode == Mode::PlacedHere);
    panel_ui::show(btnActive, rowMode == Mode::NotOwned);
    if (rowMode == Mode::NotOwned) {
        panel_ui::setSprite(activeIcon, ResLoad::get_instance().loadPropIcon(hero->fragment));
        panel_ui::setText(activeNum, HeroPanelRules::fragmentProgress(id));
        // The mask lies over the activate button's row until the hero can be activated.
        panel_ui::show(activeMask, !Data::isHeroCanActive(id));
        panel_ui::show(lvUp, false);
    }
}

// ---- the panel ---------------------------------------------------------------------------------

void Pre_HeroSend::read(const engine::SceneReader& r) {
    BasePanel::read(r);
    r.nodeRef("txtTitle", txtTitle);
    r.nodeRef("btnClose", btnClose);
    r.nodeRef("topSlot", topSlot);
    r.nodeRef("emptySlot", emptySlot);
    r.nodeRef("emptyTitle", emptyTitle);
    r.nodeRef("topHolder", topHolder);
    r.nodeRef("btnHire", btnHire);
    r.nodeRef("content", content);
    itemTemplate = r.getString("itemTemplate", "templates/ui/Pre_heroSendPanelItem");
}

void Pre_HeroSend::awake() {
    instance = handleAs(this);
    panel_ui::onClick(btnClose, [this] { close(); });
    panel_ui::onClick(btnHire, [this] { hire(); });
    panel_ui::setText(txtTitle, Config::Language::data().MasterPanel_title);
}

void Pre_HeroSend::start() {
    BasePanel::start();
    // The flag keeps the open event to one per panel object, should `start` run again.
    if (!announced_) {
        announced_ = true;
        Events::trig_HeroSendPanel_Open();
    }
}

void Pre_HeroSend::open() {
    BasePanel::open();
}

void Pre_HeroSend::close() {
    // The guard stands before the sound and the event, so an ignored tap neither clicks nor
    // reports a second close.
    if (opening() || closing() || isLeaving()) return;
    panel_ui::sound("playButton");
    Events::trig_HeroSendPanel_Close();
    BasePanel::close();
}

void Pre_HeroSend::addEvent() {
    // Dropping the earlier connections first means a repeated call still leaves one redraw per
    // event, not two.
    subs_.clear();
    const auto redraw = [this] { updateShow(); };
    subs_.push_back(Events::Changed_heroNum.connect(redraw));
    subs_.push_back(Events::Changed_heroIsland.connect(redraw));
    subs_.push_back(Events::Changed_heroLevel.connect(redraw));
    subs_.push_back(Events::Changed_heroFragment.connect(redraw));
}

void Pre_HeroSend::removeEvent() {
    subs_.clear();
}

// Rebuilds the whole panel from the data: old rows go, the top slot is settled, then the list is
// filled in hero order. Nothing is carried over between calls, so it can run after any change.
void Pre_HeroSend::updateShow() {
    using Mode = Pre_heroSendPanelItem::Mode;
    for (auto* holder : {&content, &topHolder})
        if (engine::Node* n = holder->get())
            for (std::size_t i = 0; i < n->childCount(); ++i) n->child(i)->destroy();
    panel_ui::showCost(btnHire, {2, static_cast<double>(Config::Const::data().GetRandomHeroNeedDiamond)});

    const HeroData* here = Data::getHeroDataWithIslandId(islandId);
    panel_ui::show(emptySlot, here == nullptr);
    // An empty place shows its name in the placeholder; otherwise one row of the same template
    // goes into the top slot, in the mode that offers recall.
    if (!here) {
        panel_ui::setText(emptyTitle,
                          ExtConfig::JoinArgs(Config::Language::data().MasterPanel_label_islandMaster,
                                              {placeName(islandId)}));
    } else if (engine::Node* holder = topHolder.get()) {
        auto made = panel_ui::instantiate(itemTemplate, *holder);
        if (auto* row = made ? made->getComponent<Pre_heroSendPanelItem>() : nullptr)
            row->setData(here->id, Mode::PlacedHere, islandId);
    }
    // 0 stands for an empty place and matches no hero as long as hero ids are positive, so then no
    // row is skipped below.
    const int hereId = here ? here->id : 0;
    engine::Node* list = content.get();
    if (!list) return;
    float y = 0;
    for (int heroId : HeroPanelRules::heroOrder()) {
        if (heroId == hereId) continue;
        auto made = panel_ui::instantiate(itemTemplate, *list);
        auto* row = made ? made->getComponent<Pre_heroSendPanelItem>() : nullptr;
        // If one row cannot be made, the rest would fail the same way; the list is then sized for
        // the rows already built.
        if (!row) break;
        const HeroData* owned = Data::getHeroDataWithHeroId(heroId);
        // The hero placed here was skipped above, so an owned hero with a place must stand at a
        // different one.
        const Mode mode = !owned                                  ? Mode::NotOwned
                          : owned->islandId == HeroData::kNowhere ? Mode::OwnedFree
                                                                  : Mode::OwnedElsewhere;
        row->setData(heroId, mode, islandId);
        // Rows stack downwards: with a height of 210, the third row sits at -420 and three rows
        // make the list 630 high.
        row->node().setAnchoredPosition({0, -y});
        y += kRowHeight;
    }
    list->setSize({list->size().x, y});
}

void Pre_HeroSend::openLevelFromRow(int heroId, bool hintShown) {
    panel_ui::sound("playButton");
    // Each hero is entered once. Opening the panel from a row without a hint records nothing, so a
    // hint that first appears later is still shown.
    if (hintShown && std::find(heroLevelUpTipLimit.begin(), heroLevelUpTipLimit.end(), heroId) ==
                         heroLevelUpTipLimit.end())
        heroLevelUpTipLimit.push_back(heroId);
    ui_open::heroLevel(heroId);
}

void Pre_HeroSend::hire() {
    panel_ui::sound("playButton");
    // The draw needs the random generator held by the game services, so without them nothing is
    // spent.
    if (!GameServices::installed()) return;
    const PanelOutcome outcome = HeroPanelRules::hire(GameServices::get().random());
    // The outcome names the hero drawn, which the congratulation needs; any other outcome is left
    // to the common panel answer.
    if (outcome.kind == PanelOutcome::Kind::Done)
        panel_fx::heroCongratulation(outcome.heroId);
    else
        panel_ui::answer(outcome);
}
