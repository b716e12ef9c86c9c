/*
 * Carries out script commands on a live session: a path is resolved to a node, pointer input is
 * applied to it, and the session is stepped so that the input takes effect before the command
 * returns. Frames pass through stepFrames, which counts them and feeds the optional timer, while
 * advance turns seconds into such frames. Paths are resolved anew for each command, because
 * stepping can change the scene under a node pointer. A path that leads nowhere is an ordinary
 * result (false, an empty optional or null JSON), not an exception.
 */
#include "app/automation/SessionScriptHost.h"

#include <chrono>
#include <cmath>

#include "app/GameSession.h"
#include "data/Data.h"
#include "data/RecordJson.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/SceneDump.h"
#include "engine/ui/Text.h"
#include "minigame/Pre_YangGame.h"
#include "minigame/YangAutoPlay.h"

namespace {

constexpr std::string_view kAnywhere = "**/";

/// The first node, in draw order, active in the hierarchy, named `name` and under which `rest`
/// (possibly empty) names a node; that node.
engine::Node* findAnywhere(engine::Node& node, const std::string& name, const std::string& rest) {
    // Stops at the top of an inactive or dying subtree, so a hidden copy of a panel is passed over
    // for one that is shown.
    if (!node.activeInHierarchy() || node.isDestroying()) return nullptr;
    if (node.name() == name) {
        // A name match whose `rest` leads nowhere does not end the search, which goes on into its
        // children and later siblings. Only the destroying state of the final node is checked, so
        // it may itself be inactive.
        engine::Node* hit = rest.empty() ? &node : node.find(rest);
        if (hit && !hit->isDestroying()) return hit;
    }
    for (std::size_t i = 0; i < node.childCount(); ++i)
        if (engine::Node* hit = findAnywhere(*node.child(i), name, rest)) return hit;
    return nullptr;
}

}  // namespace

engine::Node* SessionScriptHost::find(const std::string& path) const {
    engine::Node& root = session_.scene().root();
    if (path.empty()) return &root;
    if (path.rfind(kAnywhere, 0) == 0) {
        const std::string tail = path.substr(kAnywhere.size());
        const auto slash = tail.find('/');
        const std::string name = tail.substr(0, slash);
        const std::string rest = slash == std::string::npos ? std::string() : tail.substr(slash + 1);
        return name.empty() ? nullptr : findAnywhere(root, name, rest);
    }
    // Paths may name the root itself first, as dumps show it ("Canvas/world/...").
    if (path == root.name()) return &root;
    const std::string prefix = root.name() + "/";
    if (path.rfind(prefix, 0) == 0) {
        // A miss falls through to the plain lookup, since the root may have a child that bears the
        // root's own name.
        if (engine::Node* n = root.find(path.substr(prefix.size()))) return n;
    }
    return root.find(path);
}

void SessionScriptHost::stepFrames(long count) {
    for (long i = 0; i < count; ++i) {
        const auto started = std::chrono::steady_clock::now();
        // The step length depends only on the configured rate, not on how long the last frame
        // really took.
        session_.step(1.0f / static_cast<float>(stepsPerSecond_));
        ++frames_;
        if (frameTimer_)
            frameTimer_(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
}

void SessionScriptHost::advance(double seconds) {
    // Counted in frames, not divided by the float step (1/60 is not exact): "wait 0.5" is 30 frames.
    owed_ += seconds * stepsPerSecond_;
    // The tiny addition saves a frame when rounding leaves the sum just under a whole number, such
    // as 29.9999999999.
    const auto whole = static_cast<long>(std::floor(owed_ + 1e-9));
    // The remainder stays owed: at 60 steps a second, advance(0.025) owes 1.5 frames, steps one
    // and keeps 0.5, so the next such call steps two.
    owed_ -= static_cast<double>(whole);
    stepFrames(whole);
}

bool SessionScriptHost::tap(const std::string& path) {
    engine::Node* node = find(path);
    if (!node) return false;
    session_.input().press(*node);
    stepFrames(1);
    // The frame after the press may have removed or replaced the node, so the old pointer is not
    // reused. If the path now leads nowhere the release is skipped, and the tap still counts as
    // done.
    if ((node = find(path))) session_.input().release(*node);
    stepFrames(1);
    return true;
}

// Returns with the pointer still down, so a script can let time pass with advance before it calls
// release.
bool SessionScriptHost::press(const std::string& path) {
    engine::Node* node = find(path);
    if (!node) return false;
    session_.input().press(*node);
    stepFrames(1);
    return true;
}

bool SessionScriptHost::release(const std::string& path) {
    engine::Node* node = find(path);
    if (!node) return false;
    session_.input().release(*node);
    stepFrames(1);
    return true;
}

bool SessionScriptHost::drag(const std::string& path, double dx, double dy) {
    engine::Node* node = find(path);
    if (!node) return false;
    // Taken once, before the pointer goes down: the node may follow the finger, and the moves must
    // be measured from where the drag began.
    const engine::Vec2 from = engine::PointerInput::centreOf(*node);
    const engine::Vec2 by{static_cast<float>(dx), static_cast<float>(dy)};
    engine::PointerInput& input = session_.input();
    input.down(from);
    stepFrames(1);
    constexpr int kMoves = 10;  // a finger's drag over a sixth of a second
    for (int i = 1; i <= kMoves; ++i) {
        // Each point is computed from the start, not from the last point, so rounding does not add
        // up: a dx of 100 goes 10, 20 and so on to 100. With the down and up frames a drag takes
        // 12 frames.
        input.move(from + by * (static_cast<float>(i) / kMoves));
        stepFrames(1);
    }
    input.up(from + by);
    stepFrames(1);
    return true;
}

std::optional<std::string> SessionScriptHost::textOf(const std::string& path) const {
    engine::Node* node = find(path);
    if (!node) return std::nullopt;
    // A label node often holds its text one level down.
    auto* text = node->getComponent<engine::Text>();
    if (!text) text = node->getComponentInChildren<engine::Text>();
    // No Text component gives an empty optional, whereas a Text with nothing in it gives an empty
    // string.
    if (!text) return std::nullopt;
    return text->text();
}

namespace {
void collectShownTexts(engine::Node& node, const std::string& path, std::vector<ScriptHost::ShownText>& out) {
    // Checking the node's own flag is enough, because the walk starts at the root and never goes
    // below an inactive node.
    if (!node.activeSelf()) return;
    if (auto* text = node.getComponent<engine::Text>())
        if (text->enabled() && !text->text().empty() && text->color().a > 0)
            out.push_back({path, text->text()});
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        engine::Node& child = *node.child(i);
        collectShownTexts(child, path + "/" + child.name(), out);
    }
}
}  // namespace

std::vector<ScriptHost::ShownText> SessionScriptHost::shownTexts() const {
    std::vector<ShownText> out;
    engine::Node& root = session_.scene().root();
    // The paths start with the root's name, a form find accepts, so a script can pass one back.
    // Siblings of the same name get the same path.
    collectShownTexts(root, root.name(), out);
    return out;
}

bool SessionScriptHost::activeInHierarchy(const std::string& path) const {
    engine::Node* node = find(path);
    return node && node->activeInHierarchy();
}

std::optional<int> SessionScriptHost::activeChildCount(const std::string& path) const {
    engine::Node* node = find(path);
    if (!node) return std::nullopt;
    int count = 0;
    for (std::size_t i = 0; i < node->childCount(); ++i) {
        const engine::Node& child = *node->child(i);
        // Looks at each child's own flag only, so children still count when the parent itself is
        // hidden.
        if (child.activeSelf() && !child.isDestroying()) ++count;
    }
    return count;
}

nlohmann::json SessionScriptHost::state() const {
    // The last argument turns parse exceptions off: text that is not valid JSON becomes a
    // discarded value instead of throwing.
    auto parsed = [](const std::string& text) { return nlohmann::json::parse(text, nullptr, false); };
    return {{"user", parsed(toJson(Data::userData))},
            {"game", parsed(toJson(Data::gameData))},
            {"task", parsed(toJson(Data::taskData))},
            {"ad", parsed(toJson(Data::adData))},
            {"sign", parsed(toJson(Data::signData))}};
}

bool SessionScriptHost::moveClock(std::int64_t ms, std::string& error) {
    if (session_.moveClock(ms)) return true;
    error = "this run follows the real clock";
    return false;
}

nlohmann::json SessionScriptHost::dump(const std::string& path) const {
    engine::Node* node = find(path);
    return node ? engine::dumpNode(*node) : nlohmann::json();
}

bool SessionScriptHost::screenshot(const std::string& file, std::string& error) {
    // Calling an empty std::function would throw, so a host made without a screenshooter answers
    // with an error here.
    if (!screenshot_) {
        error = "this run has no renderer";
        return false;
    }
    return screenshot_(file, error);
}

bool SessionScriptHost::playMiniGame(const std::string& goal, int maxTaps, std::string& error) {
    using YangAutoPlay::Goal;
    // Any word other than "fail" and "pass" means clearing the level.
    const Goal aim = goal == "fail" ? Goal::Fail : goal == "pass" ? Goal::Pass : Goal::ClearLevel;
    const Pre_YangGame* game = Pre_YangGame::instance();
    if (!game) {
        error = "the mini-game is not open";
        return false;
    }
    const int startLevel = game->level;
    // The shipped real boards are cleared by this plain rule only now and then, so passing may take
    // many tries; an hour of play is far more than that takes.
    constexpr double kLimitSeconds = 3600;
    constexpr double kThink = 0.1;
    int taps = 0;
    for (double played = 0; played < kLimitSeconds; played += kThink) {
        // Using up the allowed taps counts as success; zero or less sets no limit.
        if (maxTaps > 0 && taps >= maxTaps) return true;
        // Fetched again every round, since the frames stepped below can close the game and leave
        // the earlier pointer dangling.
        game = Pre_YangGame::instance();
        if (!game) {
            error = "the mini-game closed";
            return false;
        }
        const YangAutoPlay::Step step = YangAutoPlay::next(*game, aim, startLevel);
        // A finished step carries the verdict in its error text: empty means the goal was reached.
        if (step.done) {
            error = step.error;
            return step.error.empty();
        }
        if (step.tap) {
            session_.input().down(*step.tap);
            stepFrames(1);
            session_.input().up(*step.tap);
            stepFrames(1);
            ++taps;
        }
        // Time passes even when there was nothing to tap, so the game can move on. At 60 steps a
        // second this is 6 frames, and a round with a tap takes 8; the two tap frames are not
        // counted in `played`.
        advance(kThink);
    }
    error = "not done after " + std::to_string(static_cast<int>(kLimitSeconds)) + " s of play";
    return false;
}
