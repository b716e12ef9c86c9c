/*
 * Maps scene file keys to the path fields through one table of member pointers. The constructor
 * walks it to set the defaults, then read walks it again to let the scene override them, so both
 * agree on names and fields. The awakened component publishes itself as the instance that other
 * code asks for paths.
 */
#include "framework/ObjectTemplates.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/SceneReader.h"

namespace {
using Field = std::string ObjectTemplates::*;
// Each key is both the name looked up in the scene and the file name in the default path. The size
// must equal the number of rows: too many rows do not compile, while too few leave entries with a
// null member pointer that the loops below would dereference. A new field therefore means a new
// row and a size one higher.
constexpr std::array<std::pair<std::string_view, Field>, 43> kFields = {{
    {"Pre_Boat", &ObjectTemplates::Pre_Boat},
    {"Pre_Worker", &ObjectTemplates::Pre_Worker},
    {"Pre_Boatman", &ObjectTemplates::Pre_Boatman},
    {"Pre_BoatLevelUp", &ObjectTemplates::Pre_BoatLevelUp},
    {"Pre_IslandLevelUp", &ObjectTemplates::Pre_IslandLevelUp},
    {"Pre_HeroSend", &ObjectTemplates::Pre_HeroSend},
    {"Pre_heroLevel", &ObjectTemplates::Pre_heroLevel},
    {"Pre_heroSell", &ObjectTemplates::Pre_heroSell},
    {"Pre_IslandReview", &ObjectTemplates::Pre_IslandReview},
    {"Pre_WorkerBubble", &ObjectTemplates::Pre_WorkerBubble},
    {"Pre_Task", &ObjectTemplates::Pre_Task},
    {"Pre_AniStallChange", &ObjectTemplates::Pre_AniStallChange},
    {"Pre_AniBoatChange", &ObjectTemplates::Pre_AniBoatChange},
    {"Pre_AniTxt_WorkerPut", &ObjectTemplates::Pre_AniTxt_WorkerPut},
    {"Pre_AniTxt_BoatmanPut", &ObjectTemplates::Pre_AniTxt_BoatmanPut},
    {"Pre_AniTxt_HeroBuff", &ObjectTemplates::Pre_AniTxt_HeroBuff},
    {"Pre_BoatSkin", &ObjectTemplates::Pre_BoatSkin},
    {"Pre_UserLevelUp", &ObjectTemplates::Pre_UserLevelUp},
    {"Pre_Offline", &ObjectTemplates::Pre_Offline},
    {"Pre_Setting", &ObjectTemplates::Pre_Setting},
    {"Pre_DiamondLess", &ObjectTemplates::Pre_DiamondLess},
    {"Pre_Shop", &ObjectTemplates::Pre_Shop},
    {"Pre_HeroGet", &ObjectTemplates::Pre_HeroGet},
    {"Pre_CongratulationGet", &ObjectTemplates::Pre_CongratulationGet},
    {"Panel_Ad_SpeedUpAddPow", &ObjectTemplates::Panel_Ad_SpeedUpAddPow},
    {"Pre_sabig", &ObjectTemplates::Pre_sabig},
    {"Pre_sabiz", &ObjectTemplates::Pre_sabiz},
    {"Pre_xingup", &ObjectTemplates::Pre_xingup},
    {"Pre_heropq", &ObjectTemplates::Pre_heropq},
    {"Pre_AdBox", &ObjectTemplates::Pre_AdBox},
    {"Pre_GuideHero", &ObjectTemplates::Pre_GuideHero},
    {"Pre_GuideMain", &ObjectTemplates::Pre_GuideMain},
    {"Pre_Sign", &ObjectTemplates::Pre_Sign},
    {"Pre_AniPopDialog", &ObjectTemplates::Pre_AniPopDialog},
    {"Pre_Footprint", &ObjectTemplates::Pre_Footprint},
    {"Pre_bootup", &ObjectTemplates::Pre_bootup},
    {"Pre_YangGame", &ObjectTemplates::Pre_YangGame},
    {"Pre_yangSuccessAward", &ObjectTemplates::Pre_yangSuccessAward},
    {"Pre_txtContent", &ObjectTemplates::Pre_txtContent},
    {"Pre_CoinLess", &ObjectTemplates::Pre_CoinLess},
    {"Pre_DiamondHeroBoxGet", &ObjectTemplates::Pre_DiamondHeroBoxGet},
    {"Pre_HeroHead", &ObjectTemplates::Pre_HeroHead},
    {"Pre_PropIcon", &ObjectTemplates::Pre_PropIcon},
}};
}  // namespace

ObjectTemplates::ObjectTemplates() {
    // The row "Pre_Boat" sets that field to "templates/Pre_Boat". Doing this in the constructor
    // gives every listed field a usable path before read runs, or if it never does.
    for (const auto& [name, field] : kFields) this->*field = "templates/" + std::string(name);
}

void ObjectTemplates::read(const engine::SceneReader& reader) {
    // The current value is passed as the fallback, so a key the scene omits keeps its default from
    // the constructor.
    for (const auto& [name, field] : kFields) this->*field = reader.getString(name, this->*field);
}

void ObjectTemplates::awake() {
    // The latest component to awake wins, unlike MainLoop, where the first one stays.
    instance_ = handleAs(this);
}

void ObjectTemplates::onDestroy() {
    // The check matters when a newer component has taken over: destroying the older one must not
    // clear the newer one's handle.
    if (instance_.get() == this) instance_.reset();
}
