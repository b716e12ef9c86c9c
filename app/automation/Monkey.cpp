/*
 * Plays a running session with random input and stops at the first broken rule. run() hooks an
 * ErrorWatch into the log, plays one boot frame, then repeats: nextStep() picks a tap, drag or
 * wait, the pointer is driven, and play() advances the session through frame(). frame() times each
 * step and calls check() once per second of game time, which reads the watch and then the player's
 * records. result_ and framesSinceCheck_ carry over from step to step and are reset when run()
 * starts.
 */
#include "app/automation/Monkey.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>

#include "app/GameSession.h"
#include "config/Config.h"
#include "config/ConfigExt.h"
#include "data/Data.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/ScreenSpace.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"

namespace {

/// Passes every line on and remembers the first error line.
class ErrorWatch final : public engine::LogSink {
  public:
    // The lock covers just first_; the line is forwarded after it is released, so the next sink
    // never runs under this mutex. The view is copied into first_, and later errors don't replace
    // it until takeFirst() empties it.
    void write(engine::LogLevel level, std::string_view line) override {
        {
            std::lock_guard lock(mutex_);
            if (level == engine::LogLevel::Error && first_.empty()) first_ = line;
        }
        if (next_)
            next_->write(level, line);
        else
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    // Hands over the remembered line and clears it, so the next error can be caught. An empty
    // result means no error was kept.
    std::string takeFirst() {
        std::lock_guard lock(mutex_);
        return std::exchange(first_, {});
    }
    // The sink that was in place before this one; run() puts it back at the end. When null, lines
    // go to stderr.
    std::shared_ptr<engine::LogSink> next_;

  private:
    std::mutex mutex_;
    std::string first_;
};

// Climbs to the root and puts each parent's name in front, so the root's own name is part of the
// path.
std::string pathOf(const engine::Node& node) {
    std::string path = node.name();
    for (const engine::Node* n = node.parent(); n; n = n->parent()) path = n->name() + "/" + path;
    return path;
}

// Depth first, parents before children. An inactive or dying node cuts off its whole subtree,
// while a node whose button is disabled is merely left out and its children are still visited.
void collectButtons(engine::Node& node, std::vector<engine::Node*>& out) {
    if (!node.activeInHierarchy() || node.isDestroying()) return;
    if (auto* button = node.getComponent<engine::Button>();
        button && button->isActiveAndEnabled() && button->interactable())
        out.push_back(&node);
    for (std::size_t i = 0; i < node.childCount(); ++i) collectButtons(*node.child(i), out);
}

/// The button that handles a click on `hit` (the nearest one up its parents).
const engine::Button* clickedBy(const engine::Node* hit) {
    // A disabled button is passed over, but an enabled one that is not interactable still ends the
    // climb: it takes the click, so no button further up counts as reached.
    for (const engine::Node* n = hit; n; n = n->parent())
        if (auto* button = n->getComponent<engine::Button>(); button && button->isActiveAndEnabled())
            return button;
    return nullptr;
}

// Both bounds are allowed. Returns an empty string when the value fits, otherwise text such as
// "the player level is 0, outside 1..50".
std::string within(const char* what, long value, long low, long high) {
    if (value >= low && value <= high) return {};
    return std::string(what) + " is " + std::to_string(value) + ", outside " + std::to_string(low) + ".." +
           std::to_string(high);
}

}  // namespace

struct Monkey::Step {
    enum class Kind { Tap, Drag, Wait } kind = Kind::Wait;
    // Set for taps only and not owned. The game may destroy the node once the tap plays, so run()
    // calls describe() before sending any input.
    engine::Node* target = nullptr;
    engine::Vec2 from, to;
    double seconds = 0;
    std::string describe() const {
        char text[160];
        switch (kind) {
            case Kind::Tap:
                return "tap " + (target ? pathOf(*target) : std::string("?"));
            case Kind::Drag:
                std::snprintf(text, sizeof text, "drag from (%.0f, %.0f) to (%.0f, %.0f)", from.x, from.y,
                              to.x, to.y);
                return text;
            case Kind::Wait:
                std::snprintf(text, sizeof text, "wait %.2f s", seconds);
                return text;
        }
        return {};
    }
};

Monkey::Monkey(GameSession& session, Options options)
    : session_(session), options_(options), random_(options.seed) {}

// Collects the candidates first, then casts a ray at each one's centre. A button covered by
// something else there is dropped. The hit may be a child such as a label, hence the climb in
// clickedBy().
std::vector<engine::Node*> Monkey::tappableButtons(GameSession& session) {
    std::vector<engine::Node*> buttons;
    collectButtons(session.scene().root(), buttons);
    std::vector<engine::Node*> reachable;
    for (engine::Node* node : buttons) {
        const engine::Node* hit = session.input().raycast(engine::PointerInput::centreOf(*node));
        if (hit && clickedBy(hit) == node->getComponent<engine::Button>()) reachable.push_back(node);
    }
    return reachable;
}

// One roll decides the kind: below 0.6 a tap, below 0.75 a drag, otherwise a wait. With no
// reachable button a roll of 0.3 falls through and becomes a drag.
Monkey::Step Monkey::nextStep() {
    Step step;
    const double roll = random_.next01();
    if (roll < 0.6) {
        const auto buttons = tappableButtons(session_);
        if (!buttons.empty()) {
            step.kind = Step::Kind::Tap;
            step.target =
                buttons[static_cast<std::size_t>(random_.range(0, static_cast<int>(buttons.size())))];
            return step;
        }
    }
    const engine::Vec2 half = engine::ScreenSpace::kDesignSize * 0.5f;
    if (roll < 0.75) {
        step.kind = Step::Kind::Drag;
        // The origin is the middle of the screen, so a start lies within half the design size each
        // way. Braces evaluate left to right, which fixes the order of the random draws and keeps
        // a seed repeatable.
        step.from = {random_.range(-half.x, half.x), random_.range(-half.y, half.y)};
        // The end is not clamped and may lie off the screen.
        step.to = {step.from.x + random_.range(-200.f, 200.f), step.from.y + random_.range(-900.f, 900.f)};
        return step;
    }
    step.kind = Step::Kind::Wait;
    step.seconds = random_.range(0.1f, 4.0f);
    return step;
}

// Game time moves by a fixed dt (1/60 s at 60 steps per second) however long the step really
// takes; the measured time serves just the worst-frame figure and the budget.
bool Monkey::frame(std::string& problem) {
    const float dt = 1.0f / static_cast<float>(options_.stepsPerSecond);
    const auto started = std::chrono::steady_clock::now();
    session_.step(dt);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // The first frame runs the whole boot; it is not a frame of play.
    if (result_.frames > 0) result_.worstFrameMs = std::max(result_.worstFrameMs, ms);
    ++result_.frames;
    result_.gameSeconds += dt;
    // frames has been incremented by now, so "> 1" leaves out the same boot frame as "> 0" above.
    if (result_.frames > 1 && options_.frameBudgetMs > 0 && ms > options_.frameBudgetMs) {
        char text[96];
        std::snprintf(text, sizeof text, "a frame took %.1f ms (budget %.0f ms)", ms, options_.frameBudgetMs);
        problem = text;
        return false;
    }
    // The count runs on across steps. At 60 steps per second a fault can surface up to 59 frames
    // after it arose, and the message then names the step playing at that moment.
    if (++framesSinceCheck_ >= options_.stepsPerSecond) {
        framesSinceCheck_ = 0;
        return check(problem);
    }
    return true;
}

bool Monkey::play(long frames, std::string& problem) {
    for (long i = 0; i < frames; ++i)
        if (!frame(problem)) return false;
    return true;
}

std::optional<std::string> Monkey::checkRecords() {
    const GameData& game = Data::gameData;
    // NaN compares false with 0, so finiteness needs its own test.
    if (!std::isfinite(game.coin) || game.coin < 0) return "coin is " + std::to_string(game.coin);
    if (game.diamond < 0) return "diamonds are " + std::to_string(game.diamond);
    const auto* config = Config::data;
    if (!config) return std::nullopt;
    std::string wrong;
    // Keeps the first finding; the later tests still run but can't overwrite it.
    auto test = [&](std::string found) {
        if (wrong.empty()) wrong = std::move(found);
    };
    // Takes the last row's id as the highest level, which relies on the table being in ascending
    // order.
    const long maxLevel = config->UserLevel.empty() ? 1 : config->UserLevel.back().id;
    test(within("the player level", game.level, 1, maxLevel));
    test(within("the experience", game.exp, 0, 2'000'000'000));
    // The upper bound is raised to at least 1, so the range can't turn empty.
    test(within("the boat count", game.boatNum, 1, std::max(1, config->Const.maxShipNum)));
    test(within("the boat speed level", game.boatSpeedLv, 1, ConfigExt::getBoatSpeedMaxLv()));
    test(within("the boatman count level", game.boatmanNumLv, 1, ConfigExt::getBoatmanNumMaxLv()));
    test(within("the boatman speed level", game.boatmanSpeedLv, 1, ConfigExt::getBoatmanSpeedMaxLv()));
    for (const IslandData& island : game.islandList) {
        const std::string name = "island " + std::to_string(island.id);
        if (!Config::Island::get(island.id)) {
            // An unknown island has no limits to compare with, so its level tests are skipped.
            test(name + " is not in the configuration");
            continue;
        }
        test(within((name + " tree level").c_str(), island.treeNumLv, 1,
                    ConfigExt::getIslandTreeNumMaxLv(island.id)));
        test(within((name + " worker level").c_str(), island.workerNumLv, 1,
                    ConfigExt::getIslandWorkerNumMaxLv(island.id)));
        test(within((name + " fruit price level").c_str(), island.fruitPriceLv, 1,
                    ConfigExt::getIslandFruitPriceMaxLv(island.id)));
        test(within((name + " stall level").c_str(), island.stallLv, 0,
                    ConfigExt::getIslandStallMaxLv(island.id)));
        test(within((name + " stall star").c_str(), island.stallStar, 0, config->Const.stallMaxStar));
    }
    for (const HeroData& hero : game.heroList)
        test(within(("hero " + std::to_string(hero.id) + " level").c_str(), hero.level, 1,
                    ConfigExt::getHeroMaxLv(hero.id)));
    if (!wrong.empty()) return wrong;
    return std::nullopt;
}

namespace {
// Set only while run() is playing. When null, check() skips the log and tests the records alone.
std::shared_ptr<ErrorWatch> installedWatch;
}

bool Monkey::check(std::string& problem) {
    if (installedWatch)
        if (std::string line = installedWatch->takeFirst(); !line.empty()) {
            problem = "an error was logged: " + line;
            return false;
        }
    if (auto wrong = checkRecords()) {
        problem = *wrong;
        return false;
    }
    return true;
}

Monkey::Result Monkey::run() {
    result_ = {};
    framesSinceCheck_ = 0;
    auto watch = std::make_shared<ErrorWatch>();
    watch->next_ = engine::Log::setSink(watch);
    installedWatch = watch;
    // The total is compared between steps, so the last one may overrun: with 3600 frames wanted, a
    // 2 s wait begun at frame 3599 ends at 3719.
    const long total = std::lround(options_.seconds * options_.stepsPerSecond);
    std::string problem;
    std::string doing = "the boot";
    bool ok = play(1, problem);
    while (ok && result_.frames < total) {
        const Step step = nextStep();
        doing = step.describe();
        ++result_.steps;
        engine::PointerInput& input = session_.input();
        switch (step.kind) {
            case Step::Kind::Tap:
                ++result_.taps;
                input.press(*step.target);
                // The press may destroy or move the button (a panel closes on it): release where it was.
                {
                    // Read before the next frame plays, as step.target may be gone afterwards;
                    // from here on only the saved point is used.
                    const engine::Vec2 at = engine::PointerInput::centreOf(*step.target);
                    ok = play(1, problem);
                    // Released even when the frame failed, so the pointer isn't left down.
                    input.up(at);
                }
                ok = ok && play(1, problem);
                break;
            case Step::Kind::Drag: {
                input.down(step.from);
                ok = play(1, problem);
                constexpr int kMoves = 8;
                // Eight equal moves, one frame each: a drag 800 units up passes 100, 200 and so on
                // to 800. A failure ends the moves early, yet the pointer is still lifted.
                for (int i = 1; ok && i <= kMoves; ++i) {
                    const float t = static_cast<float>(i) / kMoves;
                    input.move(step.from + (step.to - step.from) * t);
                    ok = play(1, problem);
                }
                input.up(step.to);
                ok = ok && play(1, problem);
                break;
            }
            case Step::Kind::Wait:
                // At least one frame, so each wait brings the loop nearer its end: 0.1 s at 4
                // steps per second rounds to 0 and becomes 1.
                ok = play(std::max(1L, std::lround(step.seconds * options_.stepsPerSecond)), problem);
                break;
        }
    }
    // Covers the frames since the last periodic check. After a failure it is skipped, which keeps
    // the first problem.
    if (ok) ok = check(problem);
    // Done on success and failure alike. The local pointer keeps the watch alive while its next_
    // is put back.
    installedWatch.reset();
    engine::Log::setSink(watch->next_);
    if (!ok) {
        result_.ok = false;
        result_.message = "seed " + std::to_string(options_.seed) + ", step " +
                          std::to_string(result_.steps) + " (" + doing + "): " + problem;
    }
    return result_;
}

// The figures go to stdout whatever the outcome; the violation follows on stderr.
int runMonkey(GameSession& session, const Monkey::Options& options) {
    const Monkey::Result result = Monkey(session, options).run();
    std::printf(
        "orchard monkey: seed %llu, %ld steps (%ld taps), %.0f s of game time, %ld frames, worst frame %.1f "
        "ms\n",
        static_cast<unsigned long long>(options.seed), result.steps, result.taps, result.gameSeconds,
        result.frames, result.worstFrameMs);
    if (result.ok) return 0;
    std::fprintf(stderr, "orchard: monkey: %s\n", result.message.c_str());
    return 1;
}
