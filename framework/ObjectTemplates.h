/*
 * Holds the template paths as plain public strings and gives access to them through a static
 * instance. The constructor fills in defaults, read replaces them from the scene and awake makes
 * the component reachable, so code that runs before awake or after onDestroy has to cope without
 * it.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"

/// The object templates other code instantiates, as template resource paths filled from the
/// scene file ("templates/Pre_Worker"). A field the scene leaves out defaults to
/// "templates/<field name>", so a new template only needs its file.
class ObjectTemplates : public engine::Component {
    ENGINE_COMPONENT(ObjectTemplates)
  public:
    ObjectTemplates();
    // Null while no component is awake; showFrom in Pre_AniTxt.cpp then builds the default path
    // itself.
    static ObjectTemplates* instance() { return instance_.get(); }

    void read(const engine::SceneReader& reader) override;

    // These fields must stay public, since the table in ObjectTemplates.cpp takes their member
    // pointers from outside the class. A field without a row there stays an empty string.
    std::string Pre_Boat;
    std::string Pre_Worker;
    std::string Pre_Boatman;
    std::string Pre_BoatLevelUp;
    std::string Pre_IslandLevelUp;
    std::string Pre_HeroSend;
    std::string Pre_heroLevel;
    std::string Pre_heroSell;
    std::string Pre_IslandReview;
    std::string Pre_WorkerBubble;
    std::string Pre_Task;
    std::string Pre_AniStallChange;
    std::string Pre_AniBoatChange;
    // The floating texts pass this field and the next two to showFrom as member pointers, and the
    // path is read anew at each show.
    std::string Pre_AniTxt_WorkerPut;
    std::string Pre_AniTxt_BoatmanPut;
    std::string Pre_AniTxt_HeroBuff;
    std::string Pre_BoatSkin;
    std::string Pre_UserLevelUp;
    std::string Pre_Offline;
    std::string Pre_Setting;
    std::string Pre_DiamondLess;
    std::string Pre_Shop;
    std::string Pre_HeroGet;
    std::string Pre_CongratulationGet;
    std::string Panel_Ad_SpeedUpAddPow;
    std::string Pre_sabig;
    std::string Pre_sabiz;
    std::string Pre_xingup;
    std::string Pre_heropq;
    std::string Pre_AdBox;
    std::string Pre_GuideHero;
    std::string Pre_GuideMain;
    std::string Pre_Sign;
    std::string Pre_AniPopDialog;
    std::string Pre_Footprint;
    std::string Pre_bootup;
    std::string Pre_YangGame;
    std::string Pre_yangSuccessAward;
    std::string Pre_txtContent;
    std::string Pre_CoinLess;
    std::string Pre_DiamondHeroBoxGet;
    std::string Pre_HeroHead;
    std::string Pre_PropIcon;

  protected:
    void awake() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

  private:
    // A weak handle, so the static does not keep the component alive.
    static inline engine::WeakRef<ObjectTemplates> instance_;
};
