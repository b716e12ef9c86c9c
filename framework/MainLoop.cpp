#include "framework/MainLoop.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace {

// An entry removed while its list is being walked is only marked, so that indices stay valid
// and the walk still visits entries appended during it; marked entries go at the end of the pass.
struct Entry {
    MainLoop::LoopAction loop;
    bool removed = false;
};

struct ActionList {
    std::vector<Entry> entries;
    bool walking = false;
    bool holes = false;  // some entry is marked removed

    void add(MainLoop::Action action, float time, float cd) {
        entries.push_back({{time, cd, std::move(action)}});
    }

    void removeFirst(const MainLoop::Action& action) {
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const Entry& e) { return !e.removed && e.loop.action == action; });
        if (it == entries.end()) return;
        if (walking)
            markRemoved(*it);
        else
            entries.erase(it);
    }

    void markRemoved(Entry& e) {
        e.removed = true;
        holes = true;
    }

    /// Drops the marked entries; a frame that removed none costs no pass over the list.
    void compact() {
        if (!holes) return;
        std::erase_if(entries, [](const Entry& e) { return e.removed; });
        holes = false;
    }

    std::size_t liveCount() const {
        return static_cast<std::size_t>(
            std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.removed; }));
    }
};

struct SchedulerState {
    ActionList loops;
    ActionList delays;
    float frameDt = 0;
    engine::WeakRef<MainLoop> instance;
};

SchedulerState& state() {
    static SchedulerState s;
    return s;
}

// The todo queue is the one structure shared between threads; it exists from program start.
struct TodoQueue {
    std::mutex lock;
    std::deque<std::function<void()>> actions;
};

TodoQueue& todo() {
    static TodoQueue q;
    return q;
}

void runOneTodo() {
    std::function<void()> action;
    {
        std::lock_guard guard(todo().lock);
        if (todo().actions.empty()) return;
        action = std::move(todo().actions.front());
        todo().actions.pop_front();
    }
    // Run outside the lock: the action may queue more work, from this thread or another.
    if (action) action();
    engine::Log::info("执行todo,剩余数量:" + std::to_string(MainLoop::todoCount()));
}

void runLoopActions(ActionList& list, float dt) {
    list.walking = true;
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        if (list.entries[i].removed) continue;
        MainLoop::LoopAction& loop = list.entries[i].loop;
        if (!loop.action.targetAlive()) {  // its component is gone: it can never run again
            list.markRemoved(list.entries[i]);
            continue;
        }
        if (loop.cd > 0) {
            loop.cd -= dt;
            continue;
        }
        loop.cd += loop.time;                   // a negative remainder carries over into the next period
        MainLoop::Action action = loop.action;  // the list may grow (and move) while it runs
        action();
    }
    list.walking = false;
    list.compact();
}

void runDelayActions(ActionList& list, float dt) {
    list.walking = true;
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        if (list.entries[i].removed) continue;
        MainLoop::LoopAction& delay = list.entries[i].loop;
        if (!delay.action.targetAlive()) {
            list.markRemoved(list.entries[i]);
            continue;
        }
        if (delay.cd > 0) {
            delay.cd -= dt;
            continue;
        }
        MainLoop::Action action = delay.action;
        action();
        // This very entry leaves, whatever the action removed or added meanwhile.
        list.markRemoved(list.entries[i]);
    }
    list.walking = false;
    list.compact();
}

}  // namespace

void MainLoop::init(engine::Scene& scene) {
    if (MainLoop* existing = state().instance.get(); existing && &existing->scene() == &scene) return;
    scene.root().createChild("MainLoop").addComponent<MainLoop>();
}

engine::WeakRef<MainLoop> MainLoop::instance() {
    return state().instance;
}

void MainLoop::addLoopAction(Action action, float time, float cd) {
    if (!action) return;
    state().loops.add(std::move(action), time, cd);
}

void MainLoop::removeLoopAction(const Action& action) {
    state().loops.removeFirst(action);
}

void MainLoop::addDelayAction(Action action, float time) {
    if (!action) return;
    state().delays.add(std::move(action), 0, time);
}

void MainLoop::removeDelayAction(const Action& action) {
    state().delays.removeFirst(action);
}

void MainLoop::addTodo(std::function<void()> action) {
    if (!action) return;
    std::lock_guard guard(todo().lock);
    todo().actions.push_back(std::move(action));
}

void MainLoop::tick(float dt) {
    SchedulerState& s = state();
    s.frameDt = dt;
    runOneTodo();
    runLoopActions(s.loops, dt);
    runDelayActions(s.delays, dt);
    s.frameDt = 0;
}

float MainLoop::frameDt() {
    return state().frameDt;
}

std::size_t MainLoop::loopActionCount() {
    return state().loops.liveCount();
}

std::size_t MainLoop::delayActionCount() {
    return state().delays.liveCount();
}

std::size_t MainLoop::todoCount() {
    std::lock_guard guard(todo().lock);
    return todo().actions.size();
}

void MainLoop::reset() {
    state().loops.entries.clear();
    state().delays.entries.clear();
    std::lock_guard guard(todo().lock);
    todo().actions.clear();
}

void MainLoop::awake() {
    // One scheduler for the whole program: a second host stays idle.
    if (!state().instance) state().instance = handleAs(this);
}

void MainLoop::update(float dt) {
    if (state().instance.get() == this) tick(dt);
}

void MainLoop::onDestroy() {
    if (state().instance.get() == this) state().instance.reset();
}
