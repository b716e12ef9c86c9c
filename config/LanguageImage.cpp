/*
 * Resolves a language-dependent picture path and puts the sprite into the node's Image at start,
 * on each language-change event and when the path is set after start.
 */
#include "config/LanguageImage.h"

#include <nlohmann/json.hpp>

#include "config/ResLoad.h"
#include "engine/core/Node.h"
#include "engine/core/SceneReader.h"
#include "engine/ui/Image.h"
#include "framework/Events.h"

void LanguageImage::setPath(std::string path) {
    path_ = std::move(path);
    // Before start the path is only stored, since start() makes the first refresh itself.
    if (started_) refresh();
}

void LanguageImage::read(const engine::SceneReader& reader) {
    path_ = reader.getString("path");
}

void LanguageImage::describe(nlohmann::json& out) const {
    out["path"] = path_;
}

void LanguageImage::start() {
    started_ = true;
    languageChanged_ = Events::Changed_language.connect(this, &LanguageImage::refresh);
    refresh();
}

void LanguageImage::refresh() {
    if (path_.empty()) return;
    if (auto* image = node().getComponent<engine::Image>())
        image->setSprite(ResLoad::get_instance().loadLanguageImg(path_));
}
