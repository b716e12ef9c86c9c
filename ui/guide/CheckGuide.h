#pragma once

#include "framework/ProcedureStepBase.h"

/// Decides which tutorial runs: the main guide while it is not finished, else the hero guide until
/// that one is.
class CheckGuide : public ProcedureStepBase {
  public:
    /// Set from the command line: the main guide counts as skipped before it starts.
    static inline bool skipMainGuide = false;

  protected:
    void onStart() override;
};
