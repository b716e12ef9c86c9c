#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "engine/core/Scene.h"
#include "framework/MainLoop.h"

namespace {

// Actions hold pointers to objects on a test's stack, and TearDown runs after those are gone. The
// reset there keeps a later tick from calling into them; the one in SetUp gives a clean start
// whatever ran before.
class MainLoopTest : public ::testing::Test {
  protected:
    void SetUp() override { MainLoop::reset(); }
    void TearDown() override { MainLoop::reset(); }

    // Ticks `frames` frames of `dt`, numbering them from 1, and returns the frames `runs` grew on.
    std::vector<int> framesWhereCounterGrew(int& runs, int frames, float dt) {
        std::vector<int> out;
        for (int f = 1; f <= frames; ++f) {
            // The counter is a reference to the field the action increments, so comparing it
            // around the tick shows whether this frame ran it. A frame with two runs would still
            // be listed once.
            int before = runs;
            MainLoop::tick(dt);
            if (runs != before) out.push_back(f);
        }
        return out;
    }
};

struct Counter {
    int runs = 0;
    void run() { ++runs; }
};

}  // namespace

TEST_F(MainLoopTest, LoopActionPeriodsAtFourFramesPerSecond) {
    // The field time is the interval between runs and cd the countdown before the first one.
    struct Case {
        const char* name;
        float time;
        float cd;
        std::vector<int> frames;
    };
    // A frame either runs the action or counts down, never both. With cd 0.3 the countdown goes
    // 0.3, 0.05, -0.2, so frame 3 runs it; the next one starts at 0.5 - 0.2 = 0.3 and leads to
    // frame 6. The 0.25 s frames are exact in binary, so a countdown from 1 really reaches zero.
    const std::vector<Case> cases = {
        // Interval 1 s at 0.25 s frames: one frame spent running plus four counting down.
        {"interval 1, cd 0", 1.0f, 0.0f, {1, 6, 11, 16}},
        // Starting with cd equal to the interval: first run after one interval plus a frame.
        {"interval 1, cd 1", 1.0f, 1.0f, {5, 10, 15}},
        {"interval 0 runs every frame", 0.0f, 0.0f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"cd 0.3 needs two frames of countdown", 0.5f, 0.3f, {3, 6, 9, 12, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row's action points at a Counter that died with its loop pass, so it has to
        // go before the next tick.
        MainLoop::reset();
        Counter counter;
        MainLoop::addLoopAction(MainLoop::Action(&counter, &Counter::run), c.time, c.cd);
        EXPECT_EQ(framesWhereCounterGrew(counter.runs, 16, 0.25f), c.frames);
    }
}

TEST_F(MainLoopTest, LoopActionCarriesItsOvershootIntoTheNextPeriod) {
    struct Case {
        const char* name;
        float dt;
        std::vector<int> frames;
    };
    // Interval 1 s, cd 0, frames that do not divide the period: the countdown ends below zero and
    // what it went past comes off the next period, so the runs keep to the interval on average.
    const std::vector<Case> cases = {
        // Countdown 1 -> 0.625 -> 0.25 -> -0.125: the next period starts at 0.875, then 0.75, ...
        {"frames of 0.375 s", 0.375f, {1, 5, 9, 12, 16, 20, 23}},
        {"frames of 0.625 s", 0.625f, {1, 4, 7, 9, 12, 14, 17, 20, 22}},
    };
    // With 0.625 s frames the countdown goes 1, 0.375, -0.25 and runs on frame 4, then 0.75,
    // 0.125, -0.5 for frame 7, then 0.5, -0.125 for frame 9. Both frame lengths are exact binary
    // fractions, so rounding cannot shift a run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainLoop::reset();
        Counter counter;
        MainLoop::addLoopAction(MainLoop::Action(&counter, &Counter::run), 1.0f, 0.0f);
        // The last expected frame doubles as the number of frames to tick, so nothing after it is
        // checked.
        EXPECT_EQ(framesWhereCounterGrew(counter.runs, c.frames.back(), c.dt), c.frames);
    }
}

TEST_F(MainLoopTest, RemovingALoopActionStopsItAndRemovingAnAbsentOneDoesNothing) {
    Counter a, b;
    MainLoop::addLoopAction(MainLoop::Action(&a, &Counter::run), 0, 0);
    MainLoop::addLoopAction(MainLoop::Action(&b, &Counter::run), 0, 0);
    MainLoop::tick(0.1f);
    // This Action is built afresh, so removal has to match on the target object and method, not on
    // the identity of the Action. The target matters: b uses the same method and must keep
    // running.
    MainLoop::removeLoopAction(MainLoop::Action(&a, &Counter::run));
    MainLoop::removeLoopAction(MainLoop::Action(&a, &Counter::run));
    MainLoop::tick(0.1f);
    EXPECT_EQ(a.runs, 1);
    EXPECT_EQ(b.runs, 2);
    EXPECT_EQ(MainLoop::loopActionCount(), 1u);
}

TEST_F(MainLoopTest, LoopActionRemovedDuringThePassBeforeItsTurnDoesNotRun) {
    Counter victim;
    struct Remover {
        Counter* victim;
        void run() { MainLoop::removeLoopAction(MainLoop::Action(victim, &Counter::run)); }
    } remover{&victim};
    // Registration order is what this test depends on: the remover has to come first so that the
    // victim is still waiting for its turn in the first pass when it is removed.
    MainLoop::addLoopAction(MainLoop::Action(&remover, &Remover::run), 0, 0);
    MainLoop::addLoopAction(MainLoop::Action(&victim, &Counter::run), 0, 0);
    MainLoop::tick(0.1f);
    MainLoop::tick(0.1f);
    EXPECT_EQ(victim.runs, 0);
}

TEST_F(MainLoopTest, DelayActionRunsOnceWhenItsTimeIsUp) {
    Counter c;
    MainLoop::addDelayAction(MainLoop::Action(&c, &Counter::run), 0.5f);
    // 0.5 → 0.25 → 0 after two frames; runs in the third, whose check finds it at zero.
    EXPECT_EQ(framesWhereCounterGrew(c.runs, 8, 0.25f), (std::vector<int>{3}));
    // A delay action leaves the list by itself after running; nobody has to remove it.
    EXPECT_EQ(MainLoop::delayActionCount(), 0u);
}

TEST_F(MainLoopTest, DelayOfZeroAddedByADelayActionRunsInTheSamePass) {
    std::vector<std::string> log;
    // Declared before the action that captures it by reference, and both live until the tick is
    // over. The list grows while it is being walked, and the pass has to reach the new entry too.
    auto second = MainLoop::Action::fromCallable([&] { log.push_back("second"); });
    auto first = MainLoop::Action::fromCallable([&] {
        log.push_back("first");
        MainLoop::addDelayAction(second, 0);
    });
    MainLoop::addDelayAction(first, 0);
    MainLoop::tick(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(MainLoop::delayActionCount(), 0u);
}

TEST_F(MainLoopTest, DelayRemovedBeforeItsTimeNeverRunsAndReAddedRestartsTheFullDelay) {
    Counter c;
    MainLoop::Action action(&c, &Counter::run);
    MainLoop::addDelayAction(action, 1.0f);
    MainLoop::tick(0.5f);
    MainLoop::tick(0.4f);
    MainLoop::removeDelayAction(action);
    // Five more seconds go by, far beyond what was left of the delay.
    for (int i = 0; i < 10; ++i) MainLoop::tick(0.5f);
    EXPECT_EQ(c.runs, 0);

    MainLoop::addDelayAction(action, 1.0f);
    MainLoop::tick(0.5f);
    MainLoop::removeDelayAction(action);  // the throttle pattern: restart the delay
    // Half of the delay was used up. If the old countdown survived the re-add, it would reach zero
    // on the next frame and the action would run on the one after, before the check expects it.
    MainLoop::addDelayAction(action, 1.0f);
    MainLoop::tick(0.5f);
    MainLoop::tick(0.5f);
    EXPECT_EQ(c.runs, 0) << "still counting the delay from the re-add";
    MainLoop::tick(0.5f);
    EXPECT_EQ(c.runs, 1);
}

TEST_F(MainLoopTest, DelayActionRemovingOthersStillLeavesItselfAndNoOtherEntryInItsPlace) {
    std::vector<std::string> log;
    auto later = MainLoop::Action::fromCallable([&] { log.push_back("later"); });
    auto removed = MainLoop::Action::fromCallable([&] { log.push_back("removed"); });
    auto cleaner = MainLoop::Action::fromCallable([&] {
        log.push_back("cleaner");
        MainLoop::removeDelayAction(removed);
    });
    // The order of these three matters. When the cleaner at index 1 removes the entry at index 0,
    // it moves to index 0 itself and "later" moves to 1. Erasing the finished action by its old
    // index would then drop "later" instead.
    MainLoop::addDelayAction(removed, 0.2f);
    MainLoop::addDelayAction(cleaner, 0);
    MainLoop::addDelayAction(later, 0.2f);
    MainLoop::tick(0.25f);
    // The 0.2 s delay passes zero during this tick, but an entry is checked before it is counted
    // down, so "later" waits for the next one.
    EXPECT_EQ(log, (std::vector<std::string>{"cleaner"}));
    EXPECT_EQ(MainLoop::delayActionCount(), 1u);  // only `later` is left
    MainLoop::tick(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"cleaner", "later"}));
}

TEST_F(MainLoopTest, TodoActionsRunOnePerFrameOldestFirst) {
    LogCapture log;
    std::vector<int> ran;
    MainLoop::addTodo([&] { ran.push_back(1); });
    MainLoop::addTodo([&] { ran.push_back(2); });
    MainLoop::addTodo([&] { ran.push_back(3); });
    MainLoop::tick(0.1f);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_TRUE(log.contains("执行todo,剩余数量:2"));
    MainLoop::tick(0.1f);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(MainLoop::todoCount(), 1u);
    MainLoop::tick(0.1f);
    // The fourth tick finds an empty queue and must change nothing.
    MainLoop::tick(0.1f);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainLoopTest, TodoActionsFromOtherThreadsAllRunOnTheMainThread) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 50;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Atomic because it would be written from worker threads in just the case this test is meant
    // to detect.
    std::atomic<int> offMain{0};
    int ran = 0;  // touched by the main thread only, so no lock
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < kPerThread; ++i)
                MainLoop::addTodo([&] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    ++ran;
                });
        });
    // Frames keep draining while the workers add.
    int frames = 0;
    // These ticks may overlap with the workers still adding, which exercises the queue from both
    // sides at once.
    while (frames < 10) {
        MainLoop::tick(0.016f);
        ++frames;
    }
    for (auto& w : workers) w.join();
    while (MainLoop::todoCount() > 0) {
        MainLoop::tick(0.016f);
        ++frames;
    }
    EXPECT_EQ(ran, kThreads * kPerThread);
    EXPECT_EQ(offMain.load(), 0);
    EXPECT_GE(frames, kThreads * kPerThread) << "one todo per frame";
}

TEST_F(MainLoopTest, OrderWithinAFrameIsTodoThenLoopsThenDelays) {
    std::vector<std::string> log;
    // Registered in the reverse of the expected order, so the result can only come from the phases
    // inside a tick.
    MainLoop::addDelayAction(MainLoop::Action::fromCallable([&] { log.push_back("delay"); }), 0);
    MainLoop::addLoopAction(MainLoop::Action::fromCallable([&] { log.push_back("loop"); }), 0, 0);
    MainLoop::addTodo([&] { log.push_back("todo"); });
    MainLoop::tick(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"todo", "loop", "delay"}));
}

TEST_F(MainLoopTest, HostedInstanceRunsTheSchedulerOnlyWhileItExists) {
    engine::Scene scene;
    Counter c;
    MainLoop::init(scene);
    // A second host would tick the scheduler twice per step, and the count after two steps would
    // be 4 instead of 2.
    MainLoop::init(scene);  // still one host
    MainLoop::addLoopAction(MainLoop::Action(&c, &Counter::run), 0, 0);
    scene.step(0.1f);
    scene.step(0.1f);
    EXPECT_EQ(c.runs, 2);
    ASSERT_TRUE(MainLoop::instance());
    // Destruction is deferred, so the next step still ticks once before the instance goes away.
    MainLoop::instance()->node().destroy();
    scene.step(0.1f);
    EXPECT_FALSE(MainLoop::instance());
    scene.step(0.1f);
    EXPECT_EQ(c.runs, 3) << "runs in the frame it was destroyed in, not after";
}

namespace {
struct Ticker : engine::Component {
    ENGINE_COMPONENT(Ticker)
  public:
    // Points to a counter outside the component, so the total can still be read after the
    // component is destroyed. It must be set before the first tick, which dereferences it.
    int* runs = nullptr;
    void tick() { ++*runs; }
};
}  // namespace

TEST_F(MainLoopTest, ActionsOfDestroyedComponentsNeverRunAndLeaveTheLists) {
    int runs = 0;
    engine::Scene scene;
    engine::Node& node = scene.root().createChild("ticker");
    auto& ticker = node.addComponent<Ticker>();
    ticker.runs = &runs;
    MainLoop::addLoopAction(MainLoop::Action(&ticker, &Ticker::tick), 0, 0);
    MainLoop::addDelayAction(MainLoop::Action(&ticker, &Ticker::tick), 0.5f);
    MainLoop::tick(0.1f);
    node.destroy();
    // Carries out the pending destroy without stepping the scene.
    scene.flushDestroys();
    // One second of frames, well past the 0.5 s delay, so a delay action that was still alive
    // would have run. Both lists must empty with no remove call.
    for (int i = 0; i < 10; ++i) MainLoop::tick(0.1f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(MainLoop::loopActionCount(), 0u);
    EXPECT_EQ(MainLoop::delayActionCount(), 0u);
}
