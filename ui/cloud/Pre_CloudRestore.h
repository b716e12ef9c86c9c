#pragma once

#include <string>

#include "cloud/CloudRestore.h"
#include "ui/BasePanel.h"

/// Offers a save found in the cloud for the bound game account: both progresses side by side, and
/// the cloud one replaces this device's save only when the player says so (at the next start, the
/// local save kept beside it). Closing keeps everything as it is.
class Pre_CloudRestore : public BasePanel {
    ENGINE_COMPONENT(Pre_CloudRestore)
  public:
    static constexpr const char* kTemplate = "Pre_CloudRestore";

    engine::WeakRef<engine::Node> txtLocal, txtCloud, btnUse, btnKeep, btnClose;

    static Pre_CloudRestore* offer(const CloudRestore::CloudCopy& copy);
    /// "Lv.3 · 4.2K coin · 2 islands".
    static std::string describe(const CloudRestore::Progress& progress);

    void read(const engine::SceneReader& reader) override;
    void updateShow() override;
    void onUse();
    bool scheduled() const { return scheduled_; }

  protected:
    void start() override;

  private:
    CloudRestore::CloudCopy copy_;
    bool scheduled_ = false;
};
