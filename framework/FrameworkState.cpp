/*
 * Empties the static holders one by one. They outlive a scene, so a new static holder that is not
 * reset here would carry its contents into the next session of the same process.
 */
#include "framework/FrameworkState.h"

#include "framework/AnimatorEvent.h"
#include "framework/DisplayOptions.h"
#include "framework/EventListener.h"
#include "framework/Events.h"
#include "framework/FootPrintPool.h"
#include "framework/MainLoop.h"
#include "framework/ObjectPool.h"
#include "framework/Pre_AniTxt.h"
#include "framework/Pre_AnimatedEffect.h"
#include "framework/Pre_heropq.h"
#include "framework/SceneSetting.h"
#include "framework/StrHelper.h"

void resetFrameworkState() {
    Events::clearAll();
    MainLoop::reset();
    AnimatorEvent::clearAll();
    ObjectPool::instance().clear();
    FootPrintPool::reset();
    Pre_AniTxt_WorkerPut::sharedPool().reset();
    Pre_AniTxt_BoatmanPut::sharedPool().reset();
    Pre_AniTxt_HeroBuff::sharedPool().reset();
    Pre_sabig::sharedPool().reset();
    Pre_sabiz::sharedPool().reset();
    Pre_xingup::sharedPool().reset();
    Pre_heropq::resetPools();
    Listener_Changed_boatNum::reset();
    SceneSetting::setOpenedIslandCount({});
    StrHelper::setSeparator(",");
    DisplayOptions::reset();
}
