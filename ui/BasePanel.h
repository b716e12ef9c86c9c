#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

/// Base of every pop-up panel: counts the open panels, parents them to the panel layer, plays
/// their open and close animations and tells the tutorial when the last panel has closed.
/// While any open or close animation runs, close requests are dropped.
class BasePanel : public engine::Component {
  public:
    static inline int OpenCount = 0;
    static inline bool opening = false;
    static inline bool closing = false;

    engine::WeakRef<engine::Node> bg, root;

    virtual void addEvent() {}
    virtual void removeEvent() {}
    virtual void updateShow() {}
    virtual void close() {}
    virtual void open();
    virtual void hide();
    virtual void destory();

    void addCallBackOnClose(std::function<void()> action) { onCloseCallBackOnce_ = std::move(action); }

    void aniRootOpen_Scale(float from, float to, float tm);
    void aniRootHide_Scale(std::function<void()> callBack, float to, float tm);
    void aniRootOpen_FromBottom(float from, float to, float tm);
    void aniRootHide_ToBottom(std::function<void()> callBack, float from, float tm);

    /// Panels shown again after a panel they opened is destroyed.
    void showAgain();

    void read(const engine::SceneReader& reader) override;
    /// Forgets the shared animation flags and the count (tests, a fresh start).
    static void resetState();

  protected:
    void start() override;
    bool wantsUpdate() const override { return false; }

  private:
    std::function<void()> onCloseCallBackOnce_;
    float rootRestY_ = 0;
    bool restKnown_ = false;
    bool opened_ = false;
    bool destroyed_ = false;
};
