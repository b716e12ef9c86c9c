/*
 * Switches the text table before firing the event, because listeners redraw from the table that is
 * current at that moment.
 */
#include "ui/setting/LanguageChoice.h"

#include "config/Config.h"
#include "config/Language.h"
#include "data/Data.h"
#include "framework/Events.h"

void LanguageChoice::use(std::string_view lang) {
    const bool zh = lang == "zh";
    Config::Language::use(zh ? "zh" : "en");
    Data::userData.lang = zh ? "zh" : "en";
    Events::trig_Changed_language();
    Data::saveUserData(false);
}

bool LanguageChoice::chinese() {
    // Compares the tables' addresses, not their contents.
    return &Config::Language::data() == &Config::data->Language_zh;
}
