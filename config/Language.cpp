/*
 * Selects one of two language records and finds its texts by field name.
 */
#include "config/Language.h"

#include <string>
#include <unordered_map>

#include "config/Config.h"
#include "engine/platform/Log.h"

const Config::Language* Config::Language::currentData = nullptr;

const Config::Language& Config::Language::data() {
    // Until use() is called, the first lookup settles on the default record. Config::data must be
    // set before that.
    if (!currentData) currentData = &Config::data->Language;
    return *currentData;
}

void Config::Language::use(std::string_view lang) {
    // Any code other than "zh", even an empty one, selects the default record.
    currentData = lang == "zh" ? &Config::data->Language_zh : &Config::data->Language;
}

const std::string* Config::Language::find(std::string_view key) const {
    // Built once and shared by both languages, since a member pointer is tied to no particular
    // record. The views need the field names to stay alive.
    static const std::unordered_map<std::string_view, std::string Language::*> byName = [] {
        std::unordered_map<std::string_view, std::string Language::*> map;
        for (const Field& field : fields()) map.emplace(field.first, field.second);
        return map;
    }();
    auto hit = byName.find(key);
    return hit == byName.end() ? nullptr : &(this->*(hit->second));
}

const std::string& Config::Language::Get(std::string_view key) {
    if (const std::string* text = data().find(key)) return *text;
    engine::Log::warning("语言缺少:" + std::string(key));
    static const std::string empty;
    return empty;
}
