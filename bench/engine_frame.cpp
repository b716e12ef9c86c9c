// One headless frame of a scene the size of the game's world: 5,000 nodes, 1,000 behaviours that
// move their node every frame and 200 endless yoyo tweens. Run with
//   bench_engine_frame --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

namespace {

constexpr int kNodes = 5000;
constexpr int kMovers = 1000;
constexpr int kTweens = 200;
constexpr int kGroups = 50;  // islands, roughly: nodes sit in groups under the root

/// The cheapest honest behaviour: walks its node back and forth along x.
class Mover final : public Component {
    ENGINE_COMPONENT(Mover)
  protected:
    void update(float dt) override {
        Vec3 p = node().localPosition();
        p.x += speed_ * dt;
        if (p.x > 500 || p.x < -500) speed_ = -speed_;
        node().setLocalPosition(p);
    }

  private:
    float speed_ = 120;
};

std::unique_ptr<Scene> buildScene() {
    auto scene = std::make_unique<Scene>();
    TweenSystem::of(*scene);
    std::vector<Node*> groups;
    for (int g = 0; g < kGroups; ++g)
        groups.push_back(&scene->root().createChild("group_" + std::to_string(g)));
    int made = kGroups;
    int movers = 0;
    int tweens = 0;
    for (int i = 0; made < kNodes; ++i, ++made) {
        Node& n = groups[static_cast<std::size_t>(i % kGroups)]->createChild("n" + std::to_string(i));
        n.setLocalPosition(Vec2{static_cast<float>(i % 100), static_cast<float>(i / 100)});
        if (movers < kMovers && i % 4 == 0) {
            n.addComponent<Mover>();
            ++movers;
        } else if (tweens < kTweens && i % 4 == 1) {
            tweenLocalY(n, n.localPosition().y + 50, 0.8f)
                .setLoops(-1, LoopType::Yoyo)
                .setEase(Ease::InOutSine);
            ++tweens;
        }
    }
    scene->step(1.f / 60);  // starts every behaviour and every tween
    return scene;
}

void BM_EngineFrame(benchmark::State& state) {
    auto scene = buildScene();
    for (auto _ : state) scene->step(1.f / 60);
    state.counters["updating"] = static_cast<double>(scene->updatingComponentCount());
    state.counters["tweens"] = static_cast<double>(TweenSystem::of(*scene).activeCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// The same frame with 200 walking figures on top: an animator each, a looping clip with a
// position and a sprite track and two footstep events.
constexpr const char* kWalk = R"({"default": "Walk", "states": {"Walk": {"duration": 0.6, "loop": true,
    "tracks": [{"path": "body", "property": "pos", "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.3, "value": [0, 6]},
                                                          {"time": 0.6, "value": [0, 0]}]},
               {"path": "body", "property": "sprite", "keys": [{"time": 0, "value": "a"}, {"time": 0.3, "value": "b"}]}],
    "events": [{"time": 0.15, "name": "step"}, {"time": 0.45, "name": "step"}]}}})";

void BM_EngineFrameWithAnimators(benchmark::State& state) {
    auto scene = buildScene();
    auto controller = AnimatorController::parse(kWalk, "bench/walk.json").controller;
    for (int i = 0; i < 200; ++i) {
        Node& figure = scene->root().child(static_cast<std::size_t>(i % kGroups))->createChild("figure");
        figure.createChild("body");
        figure.addComponent<Animator>().setController(controller);
    }
    scene->step(1.f / 60);
    for (auto _ : state) scene->step(1.f / 60);
}
BENCHMARK(BM_EngineFrameWithAnimators)->Unit(benchmark::kMicrosecond);

}  // namespace
