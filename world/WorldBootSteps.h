#pragma once

#include "framework/ProcedureStepBase.h"

class SceneGameIndex;

/// Shows each scene island open or locked and sets the world's height.
class InitIsland : public ProcedureStepBase {
  protected:
    void onStart() override;
};

/// Creates the run-time record, reads the boat route from the scene and creates the boats.
class InitBoat : public ProcedureStepBase {
  protected:
    void onStart() override;
};

/// Initialises the wharf.
class InitWharf : public ProcedureStepBase {
  protected:
    void onStart() override;
};

/// Offers the offline earnings, then stamps the active time and saves the user record locally.
class CheckOffline : public ProcedureStepBase {
  protected:
    void onStart() override;
};

/// Reads the boat route (positions, headings, stops) from the scene's boat road into the
/// run-time record, sorted by height. Split out so it can be checked on its own.
void readBoatRoute();
