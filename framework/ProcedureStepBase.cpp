#include "framework/ProcedureStepBase.h"

#include "engine/platform/Log.h"

void ProcedureStepBase::Start(std::function<void()> onCompleted) {
    _onCompleted = std::move(onCompleted);
    completed_ = false;
    onStart();
}

void ProcedureStepBase::Complete() {
    if (completed_) {
        engine::Log::warning("ProcedureStepBase: step completed twice; the second completion is ignored");
        return;
    }
    completed_ = true;
    onEnd();
    // Moved out first: the action may start the next step and must not run from a field that
    // a later Start could overwrite.
    if (auto done = std::move(_onCompleted)) done();
}
