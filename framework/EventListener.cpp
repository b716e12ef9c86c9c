#include "framework/EventListener.h"

#include "engine/platform/Log.h"
#include "framework/Events.h"

void EventListener::init() {
    Listener_Changed_boatNum::subscribe();
}

void Listener_Changed_boatNum::subscribe() {
    // Asked of the connection rather than a flag: the bus may have been cleared since.
    if (connection_.connected()) return;
    connection_ = Events::Changed_boatNum.connect(&Listener_Changed_boatNum::onChanged_boatNum);
}

void Listener_Changed_boatNum::onChanged_boatNum() {
    if (createMissingBoats_) createMissingBoats_();
    engine::Log::info("船数量改变");
    Events::trig_Changed_boatNum_later();
}
