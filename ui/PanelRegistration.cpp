/*
 * Adds the component types of the island, fleet and hero panels and their list items to the
 * engine's registry, then hands the same registry on for the sign and shop types. The types have
 * to be registered before a template that uses them is instantiated.
 */
#include "ui/PanelRegistration.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/PanelUi.h"
#include "ui/boat/Pre_BoatLevelUp.h"
#include "ui/boat/Pre_BoatSkin.h"
#include "ui/hero/Pre_HeroGet.h"
#include "ui/hero/Pre_HeroSend.h"
#include "ui/hero/Pre_heroLevel.h"
#include "ui/hero/Pre_heroSell.h"
#include "ui/island/Pre_IslandLevelUp.h"
#include "ui/island/Pre_IslandLvItem.h"
#include "ui/island/Pre_IslandReview.h"
#include "ui/sign/SignShopBoot.h"

void registerPanelComponents(engine::ComponentRegistry& registry) {
    // This one type is checked first, so a registry that holds it already keeps its entry; the
    // types below are added without a check.
    if (!registry.has(ComLangText::kTypeName)) registry.add<ComLangText>();
    registry.add<Pre_IslandLevelUp>();
    registry.add<Pre_IslandLvItem>();
    registry.add<Pre_IslandReview>();
    registry.add<Pre_IslandReviewItem>();
    registry.add<Pre_IslandReviewAdditionItem>();
    registry.add<Pre_BoatLevelUp>();
    registry.add<Pre_boatStateItem>();
    registry.add<Pre_boatLvItem>();
    registry.add<Pre_BoatSkin>();
    registry.add<Pre_boatSkinItem>();
    registry.add<Pre_HeroSend>();
    registry.add<Pre_heroSendPanelItem>();
    registry.add<Pre_heroLevel>();
    registry.add<Pre_heroSell>();
    registry.add<Pre_HeroGet>();
    registry.add<Pre_heroWayItem>();
    registry.add<Pre_DiamondHeroBoxGet>();
    registerSignShopComponents(registry);
}
