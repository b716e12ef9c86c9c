#pragma once

#include <string_view>

#include "framework/ProcedureStepBase.h"

class SceneGameIndex;

/// Loads or creates the user record, records today's start and chooses the interface language.
class InitUserData : public ProcedureStepBase {
  protected:
    void onStart() override;
};

/// Loads or creates the game record; an unfinished main tutorial always starts again from its first
/// step with no island opened and the start coin.
class InitGameData : public ProcedureStepBase {
  protected:
    void onStart() override;
};

/// Loads or creates the task record, starts a new task day when due and offers what can be offered.
class InitTaskData : public ProcedureStepBase {
  protected:
    void onStart() override;
};

/// Loads or creates the boost counters, rolls them over to today and starts with no timed boosts.
class InitAdData : public ProcedureStepBase {
  protected:
    void onStart() override;
};

/// Loads or creates the sign-in record and keeps its calendar for today. While the game runs, the
/// calendar is kept again every second, so a day that begins during play adds its entry then.
class InitSignData : public ProcedureStepBase {
  public:
    static constexpr float kDayCheckSeconds = 1;

  protected:
    void onStart() override;
};

/// Installs the data layer's boot steps and its start-up hooks (game time, the pause save, the
/// active-time stamp every 10 s of play, so time spent playing is never paid again as offline time).
void installDataBootSteps(SceneGameIndex& index);

/// Whether a system locale text names Chinese (unspecified, simplified or traditional).
bool isChineseLanguage(std::string_view locale);
