#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"
#include "framework/Event.h"

/// Base of every pop-up panel. A panel is made from its template under the panel layer when it
/// opens (`Panels::open`) and destroyed at the end of its close animation.
///
/// Template settings: `bg` (full-screen background; a Button on it closes the panel), `root` (the
/// body the animations move), `ani` ("scale" 0→1 in 0.3 s, "bottom" up from −2000 in 0.3 s, or
/// "none" for a panel that animates itself).
///
/// Derived panels override the hooks: `addEvent`/`removeEvent` (subscriptions while shown),
/// `updateShow` (redraw), and call `BasePanel::open()` first when they override `open`. While shown,
/// a panel redraws on `Changed_language`.
class BasePanel : public engine::Component {
    ENGINE_COMPONENT(BasePanel)
  public:
    enum class Ani { Scale, Bottom, None };
    static constexpr float kAniTime = 0.3f;
    static constexpr float kBottomOffset = -2000.f;

    /// Panels opened and not yet destroyed.
    static int OpenCount;
    /// An open or close animation of some panel runs; close requests are ignored meanwhile.
    static bool opening() { return openingCount_ > 0; }
    static bool closing() { return closingCount_ > 0; }
    /// Back to a fresh start (tests, a new game in one process).
    static void resetStatics();

    engine::WeakRef<engine::Node> bg, root;
    Ani ani = Ani::Scale;

    virtual void addEvent() {}
    virtual void removeEvent() {}
    virtual void updateShow() {}
    /// Plays the close animation of `ani`, then destroys the panel. Ignored while any panel
    /// animates, and once the panel is on its way out.
    virtual void close();
    /// Parents the panel to the panel layer, shows it, subscribes, counts it, plays the open
    /// animation of `ani` and redraws.
    virtual void open();
    /// Deactivates the panel and unsubscribes (it stays counted as open).
    virtual void hide();
    /// Removes the panel now: unsubscribes, uncounts, runs the close callback, and fires
    /// `PanelAllClosed` when it was the last one.
    virtual void destory();

    /// Run once when the panel is destroyed (replaces an earlier one).
    void addCallBackOnClose(std::function<void()> action) { onCloseCallBackOnce_ = std::move(action); }

    void aniRootOpen_Scale(float from, float to, float tm);
    void aniRootHide_Scale(std::function<void()> callBack, float to, float tm);
    void aniRootOpen_FromBottom(float from, float to, float tm);
    void aniRootHide_ToBottom(std::function<void()> callBack, float from, float tm);

    bool isOpen() const { return counted_; }
    /// Closing or destroyed: its buttons no longer act.
    bool isLeaving() const { return leaving_; }
    /// The template name the panel was opened by ("Pre_Task").
    const std::string& templateName() const { return templateName_; }
    void setTemplateName(std::string name) { templateName_ = std::move(name); }

    void read(const engine::SceneReader& reader) override;
    void describe(nlohmann::json& out) const override;

  protected:
    void start() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }
    engine::Node& body() { return root ? *root.get() : node(); }
    /// Stops every button of the panel: nothing pays or opens while it leaves.
    void freezeButtons();

  private:
    enum class Running { Nothing, Opening, Closing };
    void begin(Running what);
    void finish();
    void listenToLanguage();

    static inline int openingCount_ = 0;
    static inline int closingCount_ = 0;
    Running running_ = Running::Nothing;
    bool counted_ = false;
    bool leaving_ = false;
    bool destroyed_ = false;
    bool subscribed_ = false;
    std::function<void()> onCloseCallBackOnce_;
    std::string templateName_;
    // Every shown panel redraws when the language changes, so no text stays in the old one.
    ScopedConnection languageChanged_;
};
