/*
 * Drives a list of steps by its head: each completion runs the step's own action, retires the step
 * and starts the next one.
 */
#include "framework/ProcedureCtr.h"

ProcedureListRun& ProcedureListRun::add(std::unique_ptr<ProcedureStepBase> step,
                                        std::function<void()> onCompleted) {
    // A null step is dropped together with its action, which keeps the two queues the same length.
    if (!step) return *this;
    list.push_back(std::move(step));
    stepCompleted.push_back(std::move(onCompleted));
    return *this;
}

void ProcedureListRun::Start() {
    if (started_ || list.empty()) return;
    started_ = true;
    startHead();
}

void ProcedureListRun::startHead() {
    // The handler holds the list: a step completing later still finds it.
    std::shared_ptr<ProcedureListRun> self = shared_from_this();
    list.front()->Start([self] { self->onHeadCompleted(); });
}

// The action runs before the head is removed, so remaining() still counts the finished step inside
// it.
void ProcedureListRun::onHeadCompleted() {
    std::function<void()> action = std::move(stepCompleted.front());
    if (action) action();
    finished_.push_back(std::move(list.front()));
    list.pop_front();
    stepCompleted.pop_front();
    if (list.empty()) return;
    startHead();
}
