#pragma once

#include "framework/ProcedureStepBase.h"

/// First boot step: installs the fixed event listeners, gives the world scroll view the canvas
/// height (keeping its width) and hides the boatman position markers.
class InitScene : public ProcedureStepBase {
  protected:
    void onStart() override;
};
