#pragma once

#include "framework/Event.h"
#include "ui/guide/Pre_GuideBase.h"

/// The main tutorial: opens the first island, sends its first worker, waits for the first boat
/// and boatman, opens the island panel and buys a fruit price level. Runs from the first start
/// until finished (or skipped); a start before the end begins it again from its first row.
class Pre_GuideMain : public Pre_GuideBase {
    ENGINE_COMPONENT(Pre_GuideMain)
  public:
    /// Creates the guide in the panel layer and opens it; none when the template or the rows are missing.
    static Pre_GuideMain* create();
    static Pre_GuideMain* current();

    void open();
    /// Ends the main guide at once (the skip button; also the end of its last row).
    void finish() override;

    /// The island panel opened by the guide, pressed and closed by its later steps.
    engine::WeakRef<engine::Node> islandPanel;

  protected:
    void start() override;
    void onDestroy() override;
    bool isLastRow() const override;
    bool showsRowOnEnter(int enteredStep) const override;
    void onStepStart(int newStep) override;
    void onHandAction(int currentStep) override;

  private:
    void onWorkerPutComplete();
    void onBoatArriveIsland();
    void onBoatmanPutBox();
    void showHomeExtras(bool visible);
    bool finished_ = false;
    ScopedConnection workerPut_, boatArrive_, boatmanPut_;
};
