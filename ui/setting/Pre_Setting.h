#pragma once

#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"
#include "ui/BasePanel.h"

class ComChoose;

/// The settings panel, opened from the home screen: music and sound switches, large text and less
/// motion, the language choice, the account button, the statistics page and the save's export and
/// import.
///
/// Template settings: `btnClose`, the switches `chooseMusic`, `chooseSound`, `chooseTextSize`,
/// `chooseMotion` (ComChoose), `btnAccount` (its first child text is its label), `btn_language`,
/// the language group `languageBtns` with `btn_chinese`, `btn_english` and `btnHideLanguageBtns`,
/// `main` (the page of choices), `btnStats`, `statsPage` with `btnStatsBack` and the figures
/// `txtPlayTime`, `txtCoinEarned`, `txtBoxes`, `txtIslands`, `txtHeroes`, `txtDays`.
class Pre_Setting : public BasePanel {
    ENGINE_COMPONENT(Pre_Setting)
  public:
    static constexpr const char* kTemplate = "Pre_Setting";
    static constexpr engine::Color kCurrentLanguageTint{0.6222222f, 0.6222222f, 0.6222222f, 1};

    engine::WeakRef<engine::Node> btnClose, chooseMusic, chooseSound, chooseTextSize, chooseMotion,
        btnAccount, btn_language, languageBtns, btn_chinese, btn_english, btnHideLanguageBtns, main, btnStats,
        statsPage, btnStatsBack, btnExport, btnImport, txtPlayTime, txtCoinEarned, txtBoxes, txtIslands,
        txtHeroes, txtDays;

    void open() override;
    void close() override;
    void updateShow() override;

    void onClickLanguage();
    void onClickHideLanguage();
    /// "zh" or "en".
    void onChooseLanguage(const std::string& lang);
    void onClickAccount();
    void showStats(bool shown);
    bool statsShown() const;

    /// The save's export and import, installed by whoever can write and read a save file; each
    /// button shows only while its action is installed.
    static inline std::function<void()> exportSave, importSave;

    /// "1 h 5 min" / "1小时5分钟", minutes alone under an hour.
    static std::string playTimeText(double seconds);

    void read(const engine::SceneReader& reader) override;

  protected:
    void start() override;

  private:
    void hookSwitch(const engine::WeakRef<engine::Node>& node, bool state, void (*changed)(bool));
    void drawStats();
};
