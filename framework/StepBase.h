#pragma once

#include <functional>
#include <memory>
#include <type_traits>

/// A chain-style step: a finishing step may name its successor, which is started with the same
/// two actions. Each finished step is reported; the whole chain is reported once, by its last.
class StepBase {
  public:
    using StepCompleted = std::function<void(StepBase&)>;

    virtual ~StepBase() = default;
    StepBase() = default;
    StepBase(const StepBase&) = delete;
    StepBase& operator=(const StepBase&) = delete;

    void Start(StepCompleted onStepCompleted, std::function<void()> onAllStepCompleted);
    /// Ends the chain here: onEnd, the step report, the chain report.
    void Complete();
    /// Ends this step and starts a new `Next` with the same actions.
    template <class Next>
    requires std::is_base_of_v<StepBase, Next>
    void Complete() { Complete(std::make_unique<Next>()); }
    void Complete(std::unique_ptr<StepBase> next);

    /// The successor this step started, owned by this step; null until then.
    StepBase* next() const { return next_.get(); }

  protected:
    virtual void onStart() {}
    virtual void onEnd() {}

    StepCompleted _onStepCompleted;
    std::function<void()> _onAllStepCompleted;

  private:
    std::unique_ptr<StepBase> next_;
};
