#include "framework/StepBase.h"

void StepBase::Start(StepCompleted onStepCompleted, std::function<void()> onAllStepCompleted) {
    _onStepCompleted = std::move(onStepCompleted);
    _onAllStepCompleted = std::move(onAllStepCompleted);
    onStart();
}

void StepBase::Complete() {
    onEnd();
    // Taken out first: a report may start something that reuses this step.
    StepCompleted stepDone = std::move(_onStepCompleted);
    std::function<void()> allDone = std::move(_onAllStepCompleted);
    _onStepCompleted = nullptr;
    _onAllStepCompleted = nullptr;
    if (stepDone) stepDone(*this);
    if (allDone) allDone();
}

void StepBase::Complete(std::unique_ptr<StepBase> successor) {
    onEnd();
    if (_onStepCompleted) _onStepCompleted(*this);
    if (!successor) {
        // Without a successor this is the end of the chain.
        if (auto allDone = std::move(_onAllStepCompleted)) allDone();
        _onStepCompleted = nullptr;
        return;
    }
    next_ = std::move(successor);
    next_->Start(_onStepCompleted, _onAllStepCompleted);
    _onStepCompleted = nullptr;
    _onAllStepCompleted = nullptr;
}
