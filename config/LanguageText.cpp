/*
 * Looks a language text up by field name and writes it into the node's Text at start, on each
 * language-change event and after a later setField.
 */
#include "config/LanguageText.h"

#include <nlohmann/json.hpp>

#include "config/Language.h"
#include "engine/core/Node.h"
#include "engine/core/SceneReader.h"
#include "engine/ui/Text.h"
#include "framework/Events.h"

void LanguageText::setField(std::string field) {
    field_ = std::move(field);
    if (started_) refresh();
}

void LanguageText::read(const engine::SceneReader& reader) {
    field_ = reader.getString("field");
}

void LanguageText::describe(nlohmann::json& out) const {
    out["field"] = field_;
}

void LanguageText::start() {
    started_ = true;
    languageChanged_ = Events::Changed_language.connect(this, &LanguageText::refresh);
    refresh();
}

void LanguageText::refresh() {
    if (field_.empty()) return;
    // On a node without a Text component the lookup is not made either.
    if (auto* text = node().getComponent<engine::Text>()) text->setText(Config::Language::Get(field_));
}
