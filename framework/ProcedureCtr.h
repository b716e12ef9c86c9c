#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "framework/ProcedureStepBase.h"

/// An ordered list of steps run strictly one after another: each starts only when the previous
/// one has completed, with an optional action run between a step and its successor.
///
///   ProcedureCtr::runList()->add<InitScene>().add<InitGameData>([] { Count::init(); }).Start();
///
/// Nothing is deferred: a step that completes inside its own onStart starts its successor before
/// that onStart returns. While a step is pending, the list keeps itself alive, so a step may
/// complete later from a callback even when nobody else holds the list.
class ProcedureListRun : public std::enable_shared_from_this<ProcedureListRun> {
  public:
    template <class Step>
    requires std::is_base_of_v<ProcedureStepBase, Step> ProcedureListRun& add(
        std::function<void()> onCompleted = {}) {
        return add(std::make_unique<Step>(), std::move(onCompleted));
    }
    ProcedureListRun& add(std::unique_ptr<ProcedureStepBase> step, std::function<void()> onCompleted = {});

    /// Begins the first step. Starting an empty or already started list does nothing.
    void Start();

    /// Steps not yet finished; the head is the running one.
    std::size_t remaining() const { return list.size(); }
    bool finished() const { return started_ && list.empty(); }

  private:
    void startHead();
    void onHeadCompleted();

    std::deque<std::unique_ptr<ProcedureStepBase>> list;
    std::deque<std::function<void()>> stepCompleted;  // parallel to `list`
    // Finished steps are kept until the list goes: a step's Complete() is still on the stack
    // when the list moves past it.
    std::vector<std::unique_ptr<ProcedureStepBase>> finished_;
    bool started_ = false;
};

class ProcedureCtr {
  public:
    static std::shared_ptr<ProcedureListRun> runList() { return std::make_shared<ProcedureListRun>(); }
};
