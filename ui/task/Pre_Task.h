#pragma once

#include "framework/Event.h"
#include "ui/BasePanel.h"

/// The task panel: the day page (rows, the activity bar with its gift boxes, the time left today)
/// and the main page. A "go" button may hide it while another panel is used; that panel's close
/// shows it again through `instance`.
class Pre_Task : public BasePanel {
    ENGINE_COMPONENT(Pre_Task)
  public:
    static inline engine::WeakRef<Pre_Task> instance;

    engine::WeakRef<engine::Node> btnClose, tabDay, tabMain, dayPage, mainPage, dayList, mainList;
    engine::WeakRef<engine::Node> txtActivity, bar, boxRow, btnTime, timeTip, txtTime, closeArea;
    engine::WeakRef<engine::Node> dayRed, mainRed;

    void open() override;
    void close() override;
    void closeFromOut() { close(); }
    void SetActive(bool active);
    void updateShow() override;
    void addEvent() override;
    void removeEvent() override;

    void selectDay(bool day);
    /// Hides every gift box's tip and the close area.
    void hideBoxTips();
    void showCloseArea(bool shown);

    void read(const engine::SceneReader& reader) override;

  protected:
    void start() override;
    void update(float dt) override;
    bool wantsUpdate() const override { return true; }
    void onDestroy() override;

  private:
    void updateDayPage();
    void updateMainPage();
    void fillRows(engine::Node& list, const std::vector<int>& ids);
    void updateTimeText();
    ScopedConnection taskChanged_;
    float timeTick_ = 0;
};
