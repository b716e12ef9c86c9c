#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

/// The mini-game's sound holder, on its screen: its own looping tune and effects (clips of
/// `YangClips`). The player's music and sound switches of the main game apply here too.
class YangSounds : public engine::Component {
    ENGINE_COMPONENT(YangSounds)
  public:
    static constexpr const char* bg = "yangBg";
    static constexpr const char* click = "yangClick";
    static constexpr const char* removeCard = "yangRemoveCard";
    static constexpr const char* success = "yangSuccess";
    static constexpr const char* dealCard = "yangDealCard";

    static YangSounds* instance() { return instance_.get(); }
    static bool musicAble();
    static bool soundAble();

    static void playBg();
    static void stopBg();
    static void playClick();
    static void playRemoveCard();
    static void playsuccess();
    static void playDealCard();

  protected:
    void start() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

  private:
    static void playEffect(const char* clip);
    static inline engine::WeakRef<YangSounds> instance_;
    bool bgMade_ = false;
};
