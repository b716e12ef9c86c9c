/*
 * Drives the settings panel: switches, the language list, the account button, save export and
 * import, and a statistics page that takes the place of the main one. `start` sets the switches
 * from the current state and wires the clicks, `open` goes back to the main page with the language
 * list hidden, and `updateShow` redraws what depends on language or account. The switches hand
 * each change straight to `Sound` or `DisplayOptions`, so there is no confirming step and nothing
 * to undo on close.
 */
#include "ui/setting/Pre_Setting.h"

#include <cmath>

#include "data/StatsDataCtrl.h"
#include "engine/core/SceneReader.h"
#include "engine/ui/Image.h"
#include "framework/DisplayOptions.h"
#include "framework/GameServices.h"
#include "framework/StrHelper.h"
#include "ui/ComChoose.h"
#include "ui/UiView.h"
#include "ui/cloud/CloudUi.h"
#include "ui/setting/LanguageChoice.h"
#include "ui/setting/Sound.h"

namespace {

void setMusic(bool on) {
    // Without a `Sound` instance the change is dropped.
    if (Sound* sound = Sound::instance()) sound->setMusicAble(on);
}
void setSound(bool on) {
    if (Sound* sound = Sound::instance()) sound->setSoundAble(on);
}
void setTextSize(bool large) {
    DisplayOptions::setTextLarge(large, GameServices::get().settings());
}
void setMotion(bool reduced) {
    DisplayOptions::setReducedMotion(reduced, GameServices::get().settings());
}

void tint(const engine::WeakRef<engine::Node>& button, engine::Color color) {
    if (auto* n = button.get())
        if (auto* image = n->getComponent<engine::Image>()) image->setColor(color);
}

/// The label of a button: its first child's text.
engine::WeakRef<engine::Node> labelOf(const engine::WeakRef<engine::Node>& button) {
    // A button without children is taken as its own label, so the caller can set the text either
    // way.
    engine::Node* n = button.get();
    if (!n || n->childCount() == 0) return button;
    return n->child(0)->handle();
}

}  // namespace

void Pre_Setting::read(const engine::SceneReader& r) {
    BasePanel::read(r);
    r.nodeRef("btnClose", btnClose);
    r.nodeRef("chooseMusic", chooseMusic);
    r.nodeRef("chooseSound", chooseSound);
    r.nodeRef("chooseTextSize", chooseTextSize);
    r.nodeRef("chooseMotion", chooseMotion);
    r.nodeRef("btnAccount", btnAccount);
    r.nodeRef("btn_language", btn_language);
    r.nodeRef("languageBtns", languageBtns);
    r.nodeRef("btn_chinese", btn_chinese);
    r.nodeRef("btn_english", btn_english);
    r.nodeRef("btnHideLanguageBtns", btnHideLanguageBtns);
    r.nodeRef("main", main);
    r.nodeRef("btnStats", btnStats);
    r.nodeRef("statsPage", statsPage);
    r.nodeRef("btnStatsBack", btnStatsBack);
    r.nodeRef("btnExport", btnExport);
    r.nodeRef("btnImport", btnImport);
    r.nodeRef("txtPlayTime", txtPlayTime);
    r.nodeRef("txtCoinEarned", txtCoinEarned);
    r.nodeRef("txtBoxes", txtBoxes);
    r.nodeRef("txtIslands", txtIslands);
    r.nodeRef("txtHeroes", txtHeroes);
    r.nodeRef("txtDays", txtDays);
}

void Pre_Setting::start() {
    BasePanel::start();
    auto self = handleAs(this);
    // Keeps the living-and-not-leaving test in one place for the handlers passed as member
    // pointers. The inner lambda copies `self` and `action`, since both locals are gone by the
    // time of a click.
    auto hook = [self](const engine::WeakRef<engine::Node>& node, void (Pre_Setting::*action)()) {
        ui::onClick(node, [self, action] {
            if (auto* p = self.get(); p && !p->isLeaving()) (p->*action)();
        });
    };
    hook(btnAccount, &Pre_Setting::onClickAccount);
    hook(btn_language, &Pre_Setting::onClickLanguage);
    hook(btnHideLanguageBtns, &Pre_Setting::onClickHideLanguage);
    // Wired without a sound of its own because `close` plays it.
    hook(btnClose, &Pre_Setting::close);
    ui::onClick(btn_chinese, [self] {
        if (auto* p = self.get(); p && !p->isLeaving()) p->onChooseLanguage("zh");
    });
    ui::onClick(btn_english, [self] {
        if (auto* p = self.get(); p && !p->isLeaving()) p->onChooseLanguage("en");
    });
    ui::onClick(btnStats, [self] {
        ui::sound("playButton");
        if (auto* p = self.get(); p && !p->isLeaving()) p->showStats(true);
    });
    // Export and import need nothing from the panel, so these handlers capture no handle and run
    // even while it is leaving. An unset function leaves only the click sound.
    ui::onClick(btnExport, [] {
        ui::sound("playButton");
        if (exportSave) exportSave();
    });
    ui::onClick(btnImport, [] {
        ui::sound("playButton");
        if (importSave) importSave();
    });
    ui::onClick(btnStatsBack, [self] {
        ui::sound("playButton");
        if (auto* p = self.get(); p && !p->isLeaving()) p->showStats(false);
    });
    // With no `Sound` instance both audio switches are drawn as on.
    const Sound* sound = Sound::instance();
    hookSwitch(chooseMusic, !sound || sound->musicAble(), &setMusic);
    hookSwitch(chooseSound, !sound || sound->soundAble(), &setSound);
    hookSwitch(chooseTextSize, DisplayOptions::textLarge(), &setTextSize);
    hookSwitch(chooseMotion, DisplayOptions::reducedMotion(), &setMotion);
}

void Pre_Setting::hookSwitch(const engine::WeakRef<engine::Node>& node, bool state, void (*changed)(bool)) {
    engine::Node* n = node.get();
    auto* choose = n ? n->getComponent<ComChoose>() : nullptr;
    if (!choose) return;
    // The state is set before `changed` is attached, so drawing the initial position does not pass
    // for a choice by the player.
    choose->setIsChoose(state);
    choose->onChooseChange(changed);
}

void Pre_Setting::open() {
    BasePanel::open();
    ui::show(languageBtns, false);
    showStats(false);
    // Looked up at each opening: a button appears only if its function is set by then.
    ui::show(btnExport, static_cast<bool>(exportSave));
    ui::show(btnImport, static_cast<bool>(importSave));
}

void Pre_Setting::close() {
    ui::sound("playButton");
    BasePanel::close();
}

void Pre_Setting::updateShow() {
    // Both go back to white first, or the button of the former language would keep its tint after
    // a switch.
    tint(btn_chinese, engine::Color::white());
    tint(btn_english, engine::Color::white());
    tint(LanguageChoice::chinese() ? btn_chinese : btn_english, kCurrentLanguageTint);
    ui::setText(labelOf(btnAccount), ui::text(AccountButton::labelKey()));
    // The play time is built from translated text, so an open statistics page has to be redrawn
    // along with the labels.
    if (statsShown()) drawStats();
}

void Pre_Setting::onClickLanguage() {
    ui::show(languageBtns, true);
    ui::sound("playButton");
}

void Pre_Setting::onClickHideLanguage() {
    ui::show(languageBtns, false);
    ui::sound("playButton");
}

void Pre_Setting::onChooseLanguage(const std::string& lang) {
    // The panel redraws on the language event, with every other shown text.
    LanguageChoice::use(lang);
    ui::show(languageBtns, false);
    ui::sound("playButton");
}

void Pre_Setting::onClickAccount() {
    auto self = handleAs(this);
    // The callback may come after the panel has gone, hence the weak handle; if it is still there,
    // the redraw brings the account label up to date.
    AccountButton::onClick([self] {
        if (auto* p = self.get()) p->updateShow();
    });
}

// Keeps the two pages exclusive: one is shown exactly when the other is hidden. The figures are
// read when the page appears and again on `updateShow`, and do not run on in between.
void Pre_Setting::showStats(bool shown) {
    ui::show(statsPage, shown);
    ui::show(main, !shown);
    if (shown) drawStats();
}

bool Pre_Setting::statsShown() const {
    return ui::shown(statsPage);
}

std::string Pre_Setting::playTimeText(double seconds) {
    // Negative time counts as 0 and begun minutes are cut off: 3599 seconds give 59 minutes, still
    // in the minutes form. 7500 seconds give 125 minutes, shown as 2 hours and 5 minutes.
    const auto minutes = static_cast<std::int64_t>(std::floor(std::max(seconds, 0.0) / 60));
    if (minutes < 60) return ui::format(ui::text("Stats_minutes"), {std::to_string(minutes)});
    return ui::format(ui::text("Stats_hours"), {std::to_string(minutes / 60), std::to_string(minutes % 60)});
}

void Pre_Setting::drawStats() {
    ui::setText(txtPlayTime, playTimeText(StatsDataCtrl::playSeconds()));
    ui::setText(txtCoinEarned, StrHelper::num2str_5(StatsDataCtrl::coinEarned()));
    ui::setText(txtBoxes, StrHelper::num2str_5(static_cast<double>(StatsDataCtrl::boxesDelivered())));
    ui::setText(txtIslands, std::to_string(StatsDataCtrl::islandsOpened()));
    ui::setText(txtHeroes, std::to_string(StatsDataCtrl::heroesOwned()));
    ui::setText(txtDays, std::to_string(StatsDataCtrl::daysSignedIn()));
}
