#include "ui/BoatPower.h"

#include "config/ConfigTypes.h"
#include "data/Data.h"

BoatPower::Settings BoatPower::fromConfig() {
    const auto& c = Config::Const::data();
    Settings s;
    s.addPerTick = static_cast<float>(c.boatPowAddPreSec);
    s.costPerTick = static_cast<float>(c.boatPowCostPreSec);
    s.limit = static_cast<float>(c.boatPowLimit);
    s.steps = c.boatPowStep;
    s.colours = c.boatPowStepColor;
    return s;
}

bool BoatPower::speeding() const {
    return Data::runTimeData.isBoatPowSpeeding;
}

float BoatPower::power() const {
    return Data::runTimeData.boatPow;
}

float BoatPower::fill() const {
    return settings_.limit > 0 ? Data::runTimeData.boatPow / settings_.limit : 0;
}

BoatPower::Change BoatPower::tick() {
    RunTimeData& rt = Data::runTimeData;
    if (!able_) {
        rt.boatPow += settings_.addPerTick;
        // Usable only once it goes past the limit; reaching it exactly is not enough.
        if (rt.boatPow > settings_.limit) {
            rt.boatPow = settings_.limit;
            able_ = true;
            return Change::BecameFull;
        }
        return Change::None;
    }
    if (!rt.isBoatPowSpeeding) return Change::None;
    rt.boatPow -= settings_.costPerTick;
    if (rt.boatPow >= 0) return Change::None;
    rt.boatPow = 0;
    able_ = false;
    rt.isBoatPowSpeeding = false;
    return Change::RanOut;
}

bool BoatPower::press() {
    if (!able_) return false;
    Data::runTimeData.isBoatPowSpeeding = true;
    return true;
}

void BoatPower::release() {
    Data::runTimeData.isBoatPowSpeeding = false;
}

void BoatPower::refill() {
    Data::runTimeData.boatPow = settings_.limit;
}

std::size_t BoatPower::colourStep(float barFill) const {
    const std::size_t n = std::min(settings_.steps.size(), settings_.colours.size());
    for (std::size_t i = 0; i < n; ++i)
        if (barFill >= settings_.steps[i]) return i;
    return 0;
}
