#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"

struct GameData;
struct UserData;
struct AdBuffData;
struct RunTimeData;
namespace engine {
class Random;
class SettingsStore;
}  // namespace engine

/// The world's one door to the game state and services of the layers below: keeps the
/// simulation code free of how the store and the services are reached.
struct WorldData {
    static GameData& game();
    static UserData& user();
    static AdBuffData& adBuff();
    static RunTimeData& runTime();
    static engine::Random& random();
    static engine::SettingsStore& store();
    static std::int64_t nowMs();
    static int guide();
};

/// Display helpers over the engine's UI components; each does nothing on a missing node or
/// component, so a template without a picture or a text still runs.
namespace wv {
using NodeRef = engine::WeakRef<engine::Node>;
void show(const NodeRef& node, bool visible);
bool shown(const NodeRef& node);
void setText(const NodeRef& node, std::string_view text);
void setFill(const NodeRef& node, float amount);
void setSprite(const NodeRef& node, std::string_view sprite);
void setColor(const NodeRef& node, engine::Color color);
void setImageEnabled(const NodeRef& node, bool enabled);
void setScaleX(const NodeRef& node, float sx);
void destroyChildren(const NodeRef& node);
/// The world scroll view's vertical position (0 bottom, 1 top) and its drag input.
float scrollPosition(engine::Node& scrollView);
void setScrollPosition(engine::Node& scrollView, float position);
void setScrollInput(engine::Node& scrollView, bool enabled);
/// A new node from the template at `path` under `parent`; none (and a logged error) on failure.
NodeRef instantiate(std::string_view path, engine::Node& parent);
}  // namespace wv

/// Timed actions on the main loop and tweens, as the world uses them.
namespace wt {
using Action = std::function<void()>;
void delay(engine::Node& owner, float seconds, Action action);
void moveLocalX(engine::Node& node, float x, float seconds, Action onDone);
void fadeImage(engine::Node& node, float alpha, float seconds, Action onDone);
void anchoredY(engine::Node& node, float y, float seconds);
/// Tweens (x, y, z) from `from` to `to`, handing each step to `onStep`.
void tweenVec3(engine::Node& owner, engine::Vec3 from, engine::Vec3 to, float seconds,
               std::function<void(engine::Vec3)> onStep, Action onDone);
}  // namespace wt
