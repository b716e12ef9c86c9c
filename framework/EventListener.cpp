#include "framework/EventListener.h"

#include "engine/platform/Log.h"
#include "framework/Events.h"

void EventListener::init() {
    // Checked against the list rather than a flag: the bus may have been cleared since.
    if (Events::Changed_boatNum.contains(&Listener_Changed_boatNum::onChanged_boatNum)) return;
    Events::Changed_boatNum.add(&Listener_Changed_boatNum::onChanged_boatNum);
}

void Listener_Changed_boatNum::onChanged_boatNum() {
    if (createMissingBoats_) createMissingBoats_();
    engine::Log::info("船数量改变");
    Events::trig_Changed_boatNum_later();
}
