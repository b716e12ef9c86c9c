#pragma once

#include <functional>

/// Base of every boot step. A step does its work in `onStart` and calls `Complete()` exactly
/// once when done, synchronously or later. A step that does not override `onStart` completes
/// at once.
class ProcedureStepBase {
  public:
    virtual ~ProcedureStepBase() = default;
    ProcedureStepBase() = default;
    ProcedureStepBase(const ProcedureStepBase&) = delete;
    ProcedureStepBase& operator=(const ProcedureStepBase&) = delete;

    /// Stores the completion action and begins the step.
    void Start(std::function<void()> onCompleted);
    /// Ends the step: `onEnd`, then the completion action. A second call is ignored (logged),
    /// since it would otherwise advance a list past a step that never ran.
    void Complete();

    bool completed() const { return completed_; }

  protected:
    virtual void onStart() { Complete(); }
    virtual void onEnd() {}

    std::function<void()> _onCompleted;

  private:
    friend class ProcedureListRun;
    bool completed_ = false;
};
