#pragma once

#include "framework/Event.h"
#include "ui/guide/Pre_GuideBase.h"

/// The hero tutorial after the main one: once the first island's worker button has popped up often
/// enough it introduces heroes, lends the first island a hero for a while, and ends when the player
/// owns or places a hero. Survives restarts (the boot creates it again until it is finished).
class Pre_GuideHero : public Pre_GuideBase {
    ENGINE_COMPONENT(Pre_GuideHero)
  public:
    /// Creates the hero guide under `layer` and starts its wait; none when finished at once.
    static Pre_GuideHero* create(engine::Node& layer);
    /// The hero guide while it exists.
    static Pre_GuideHero* instance();

    void startWait();
    void showGuideStep();
    void completeGuide();
    void finish() override { completeGuide(); }

  protected:
    void onDestroy() override;
    bool isLastRow() const override;
    bool showsRowOnEnter(int enteredStep) const override;
    void onStepStart(int newStep) override;

  private:
    void onPanelAllClosed();
    void setShown(bool shown);
    bool completed_ = false;
    ScopedConnection panelsClosed_;
};

/// Installs the world's tutorial hooks (the hero guide's show and complete, and whether it runs).
void installGuideWorldHooks();
