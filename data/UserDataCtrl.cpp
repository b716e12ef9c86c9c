/*
 * Writes single facts into Data::userData and saves at once. The two daily counters also fire
 * their change event between the update and the save, so a listener that reads the record finds
 * the new count.
 */
#include "data/UserDataCtrl.h"

#include "data/Amounts.h"
#include "data/Data.h"
#include "engine/platform/Log.h"
#include "framework/Events.h"

void UserDataCtrl::SetUid(const std::string& value) {
    Data::userData.uid = value;
    Data::saveUserData(true);
}

void UserDataCtrl::SetLoginDate(const std::string& value) {
    Data::userData.loginDate = value;
    Data::saveUserData(true);
}

void UserDataCtrl::AddDayAdNum(int value) {
    engine::Log::info("============AddDayAdNum===========");
    // Saturating, because an ordinary sum past the int limit would be undefined.
    Data::userData.dayAdNum = Amounts::saturatingAdd(Data::userData.dayAdNum, value);
    Events::trig_Changed_dayAdNum();
    Data::saveUserData(true);
}

void UserDataCtrl::AddDayLevelUpCount(int value) {
    Data::userData.dayLevelUpCount = Amounts::saturatingAdd(Data::userData.dayLevelUpCount, value);
    Events::trig_Changed_dayLevelUpCount();
    Data::saveUserData(true);
}
