#pragma once

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "boost/AdService.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "minigame/Com_BottomButton.h"
#include "minigame/Com_CardSeatRoot.h"
#include "minigame/Com_YangCardShow.h"
#include "minigame/Com_YangTouch.h"
#include "minigame/Pre_YangGame.h"
#include "minigame/Pre_YangGameCard.h"
#include "minigame/YangHooks.h"
#include "minigame/YangRegistration.h"
#include "ui/UiHarness.h"

/// Log lines written while it lives.
class LogCapture : public engine::LogSink {
  public:
    void write(engine::LogLevel, std::string_view line) override { lines.emplace_back(line); }
    bool has(const std::string& part) const {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

/// The shipped main scene with the home screen, the mini-game's behaviours and its entrance,
/// headless. Level documents come from `levelText` when set, else from the shipped assets.
class YangScreenHarness : public UiHarness {
  public:
    YangScreenHarness() {
        resetMinigameState();
        registerMinigameComponents(registry);
        YangHooks::resourceText = [this](std::string_view path) -> std::optional<std::string> {
            if (levelText) return levelText;
            std::ifstream in(std::string(ORCHARD_ASSET_DIR) + "/" + std::string(path) + ".json");
            if (!in) return std::nullopt;
            std::stringstream text;
            text << in.rdbuf();
            return text.str();
        };
        // As the app does: the main game's tune stops while the mini-game is open.
        YangHooks::mainMusic = [this](bool on) {
            music.push_back(on);
            on ? audio.playMusic("bg") : audio.stopMusic();
        };
        GameServices::get().setAudio(&audio);
    }
    ~YangScreenHarness() {
        scene.reset();
        resetMinigameState();
        GameServices::get().setAudio(nullptr);
    }

    bool bootGame() {
        if (!bootClear()) return false;
        installMinigame();
        return true;
    }

    /// Opens the screen with this document and runs its first frame.
    Pre_YangGame* open(YanConfig config) {
        Pre_YangGame* game = Pre_YangGame::open(scene->root(), std::move(config));
        step();
        return game;
    }

    /// Steps until the advert service has an advert ready.
    bool advertReady() {
        return stepUntil([] { return AdService::getAd().isLoaded(); }, 10);
    }

    /// A panel or banner of the screen by its template name, shown and not leaving.
    engine::Node* panel(const std::string& name) {
        Pre_YangGame* game = Pre_YangGame::instance();
        engine::Node* layer = game ? game->panelLayer.get() : nullptr;
        if (!layer) return nullptr;
        for (std::size_t i = 0; i < layer->childCount(); ++i)
            if (layer->child(i)->name() == name && !layer->child(i)->isDestroying()) return layer->child(i);
        return nullptr;
    }

    void tapButton(engine::Node* button) {
        ASSERT_TRUE(button);
        tap(*button);
    }

    /// Presses and releases on the board at the middle of a cell.
    void tapCell(std::int32_t x, std::int32_t y) {
        Pre_YangGame* game = Pre_YangGame::instance();
        ASSERT_TRUE(game);
        const engine::Vec2 at = game->cardLayer->localToWorld().apply(
            {game->unit * (static_cast<float>(x) + 0.5f), -game->unit * (static_cast<float>(y) + 0.5f)});
        input->down(at);
        step();
        input->up(at);
        step();
    }

    /// Lets cards land and triples vanish.
    void settle(float seconds = 1.0f) { step(static_cast<int>(seconds / kDt) + 1); }

    engine::NullAudio audio;
    std::optional<std::string> levelText;
    std::vector<bool> music;
};

namespace yang_test {

/// `count` free cards side by side on layer 0, seven to a row, 8 cells apart.
inline Formation openRows(int count, int shapeNum = 3) {
    Formation f;
    f.shapeNum = shapeNum;
    for (int i = 0; i < count; ++i) f.cards.push_back({0, 8 * (i % 7), 8 * (i / 7)});
    return f;
}

inline YanConfig document(Formation level1, Formation level2) {
    YanConfig config;
    config.levelFormations1 = {std::move(level1)};
    config.levelFormations2 = {std::move(level2)};
    return config;
}

/// The board card lying at that cell (its top-left corner), or null.
inline Pre_YangGameCard* cardAt(std::int32_t ix, std::int32_t iy) {
    for (Pre_YangGameCard* card : Pre_YangGame::instance()->boardCards())
        if (card->ix == ix && card->iy == iy) return card;
    return nullptr;
}

/// Gives the board cards, in list order, these pictures.
inline void setShapes(const std::vector<int>& shapes) {
    std::vector<Pre_YangGameCard*> board = Pre_YangGame::instance()->boardCards();
    for (std::size_t i = 0; i < shapes.size() && i < board.size(); ++i) board[i]->setShape(shapes[i]);
}

inline std::vector<int> trayShapes() {
    std::vector<int> out;
    for (Pre_YangGameCard* card : Pre_YangGame::instance()->seatRoot()->cards()) out.push_back(card->shape);
    return out;
}

}  // namespace yang_test
