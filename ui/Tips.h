#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"

/// Short messages that float up the screen, one queue with fixed timing: a tip starts at most every
/// `showInteval` seconds, pops in, stays, drifts up `moveUpDistance` and goes back to its free list.
/// One instance in the scene (the tips layer), reached through the statics.
///
/// Template settings: `textTip` and `iconTip` (template paths), `pos` (node where tips start).
/// Text tips have a Text below their root; icon tips an Image as their first child and a Text.
class Tips : public engine::Component {
    ENGINE_COMPONENT(Tips)
  public:
    float moveUpDistance = 100;
    float showInteval = 0.6f;
    float stayTm = 0.5f;
    float moveUpTm = 1;
    std::string textTip = "templates/ui/Com_TipText";
    std::string iconTip = "templates/ui/Com_TipIcon";
    engine::WeakRef<engine::Node> pos;

    static Tips* instance() { return instance_.get(); }

    /// Queues a text tip; the same text again within 0.5 s is dropped. `tm` is kept for callers'
    /// sake: every tip uses the fixed timing.
    static void show(const std::string& content, float tm = 1);
    /// Queues an icon tip (no duplicate check).
    static void show(const std::string& content, const std::string& image, float tm);
    /// One icon tip per entry: the prop's icon and "+amount"; coin scaled by the level's
    /// `coinOfflineRate` when asked.
    static void showPropIconNum(const std::vector<Config::IdNum_Double>& props, bool isCoinScale);
    static void showPropIconNum(const Config::IdNum_Double& prop, bool isCoinScale);

    /// Waiting tips, and tips currently on screen.
    std::size_t waitingCount() const { return showList_.size(); }
    std::size_t visibleCount() const;
    /// Unscaled seconds since the tips started (the clock of the queue).
    double now() const { return now_; }

    void read(const engine::SceneReader& reader) override;

  protected:
    void awake() override;
    void onDestroy() override;
    void update(float dt) override;

  private:
    struct Tip {
        engine::WeakRef<engine::Node> node;
        bool icon = false;
    };
    void queueText(const std::string& content);
    void queueIcon(const std::string& content, const std::string& image);
    engine::Node* take(bool icon);
    void place(engine::Node& tip, const std::string& content);
    void start(const Tip& tip);
    void release(const Tip& tip);

    static inline engine::WeakRef<Tips> instance_;
    std::deque<Tip> showList_;
    std::vector<Tip> freedList_, freedIconList_;
    std::vector<Tip> showing_;
    double now_ = 0;
    double preShowTm_ = -1e9;
    std::string preContent_;
    double preContentTm_ = -1e9;
};
