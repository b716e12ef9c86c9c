// Per-frame cost of the framework's dispatch: one event fired to many subscribers, and one
// scheduler frame with the loop and delay actions a full game keeps registered.
#include <benchmark/benchmark.h>

#include <vector>

#include "framework/Events.h"
#include "framework/MainLoop.h"

namespace {

struct Subscriber {
    double total = 0;
    void onCoin(double num) { total += num; }
    void tick() { total += 1; }
};

void BM_TrigChangedCoin(benchmark::State& state) {
    std::vector<Subscriber> subscribers(static_cast<std::size_t>(state.range(0)));
    std::vector<ScopedConnection> connections;
    for (auto& s : subscribers) connections.push_back(Events::Changed_coin.connect(&s, &Subscriber::onCoin));
    for (auto _ : state) Events::trig_Changed_coin(1.5);
    benchmark::DoNotOptimize(subscribers.front().total);
}
BENCHMARK(BM_TrigChangedCoin)->Arg(1)->Arg(16)->Arg(64);

void BM_MainLoopFrame(benchmark::State& state) {
    MainLoop::reset();
    std::vector<Subscriber> subscribers(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < subscribers.size(); ++i)
        MainLoop::addLoopAction(MainLoop::Action(&subscribers[i], &Subscriber::tick),
                                0.3f * static_cast<float>(i % 4), 0);
    for (auto _ : state) MainLoop::tick(1.0f / 60);
    benchmark::DoNotOptimize(subscribers.front().total);
    MainLoop::reset();
}
BENCHMARK(BM_MainLoopFrame)->Arg(10)->Arg(40);

}  // namespace
