#pragma once

#include <functional>

#include "config/ConfigTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"

class Com_GuideItem;

/// What both tutorial guides share: the current row of the `Guide` table, the speech dialog with its
/// typing and countdown, the pointing hand over its tappable area, and the taps that move on.
///
/// A row with `handAreaStep` 0 moves on after its countdown or on any tap; 1 only through a tap on
/// the hand area, which does the step's action; any other value on any tap, without a countdown.
class Pre_GuideBase : public engine::Component {
  public:
    engine::WeakRef<engine::Node> bg, dialog, hand, handArea, btnSkip;

    int stepId = 0;
    int step = 0;
    int stepIdx = 0;
    bool waitClickToComplete = false;

    const Config::Guide* row() const { return Config::Guide::get(stepId); }
    /// Shows the current row: the dialog types its text, then the countdown or the hand.
    void showStep();
    /// Hides the dialog and the hand and moves to the next row.
    void nextStep();
    /// Seconds of countdown left (0 when none runs).
    float countdownLeft() const { return countdown_; }

    void onClickBg();
    void onClickHand();

    void read(const engine::SceneReader& reader) override;
    void describe(nlohmann::json& out) const override;

  protected:
    void start() override;
    void update(float dt) override;

    /// Starts at `first` (its id and step, index 0) and runs the step-start effect.
    void begin(const Config::Guide& first);
    /// Whether moving on from the current row ends this guide.
    virtual bool isLastRow() const = 0;
    /// Whether a row of this step is shown when the guide moves into it.
    virtual bool showsRowOnEnter(int /*enteredStep*/) const { return true; }
    virtual void onStepStart(int /*newStep*/) {}
    /// The action of a tap on the hand area of a row that needs it.
    virtual void onHandAction(int /*currentStep*/) {}
    /// The countdown of the last row ran out: the next touch anywhere finishes.
    virtual bool waitsForTouchAtLastCountdown() const { return true; }
    virtual void finish() = 0;

    Com_GuideItem* item() const;
    void hideDialogAndHand();
    void setBackgroundEnabled(bool enabled);
    void stopTweens();
    /// Runs `action` after `seconds` while this guide exists.
    void later(float seconds, std::function<void()> action);

  private:
    void onTyped();
    void startCountdown(int seconds);
    void onCountdownEnd();
    void showCountdownText();
    void armFinalTouch();

    float countdown_ = 0;
    int shownSeconds_ = -1;
    float finalTouchDelay_ = -1;
    bool touchWasDown_ = true;
};
