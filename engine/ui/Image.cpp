/*
 * Changes the settings of a picture, through setters or from scene data through read, and raises a
 * revision counter so that anything built from the old settings can be told to be stale. The
 * setters clamp fill amount and origin into range, while read reports a bad origin or fill method
 * and keeps the old value.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "engine/core/SceneReader.h"

namespace engine {

namespace {
// The order must match FillMethod, because read casts the index found here to that enum:
// "Vertical" is at index 2, which is FillMethod::Vertical.
constexpr std::array<const char*, 4> kFillMethodNames = {"None", "Horizontal", "Vertical", "Radial360"};
}

void Image::setSprite(std::string path) {
    if (path == sprite_) return;
    sprite_ = std::move(path);
    touch();
}

void Image::setColor(Color c) {
    if (c == color_) return;
    color_ = c;
    touch();
}

void Image::setFillAmount(float amount) {
    // Clamping comes before the comparison, so asking for 1.5 when the amount is already 1 leaves
    // the revision alone.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    touch();
}

void Image::setFillMethod(FillMethod m) {
    fillMethod_ = m;
    touch();
}

void Image::setFillOrigin(int origin) {
    fillOrigin_ = std::clamp(origin, 0, 3);
    touch();
}

void Image::setFillClockwise(bool clockwise) {
    clockwise_ = clockwise;
    touch();
}

void Image::setGrey(bool grey) {
    if (grey == grey_) return;
    grey_ = grey;
    touch();
}

void Image::setPreserveAspect(bool keep) {
    preserveAspect_ = keep;
    touch();
}

void Image::read(const SceneReader& reader) {
    // Fields are written directly instead of through the setters, so a whole load raises the
    // revision once, in the touch at the end.
    sprite_ = reader.getString("sprite", sprite_);
    color_ = reader.getColor("color", color_);
    fillAmount_ = std::clamp(reader.getFloat("fillAmount", fillAmount_), 0.0f, 1.0f);
    if (reader.has("fillMethod")) {
        std::string name = reader.getString("fillMethod", "None");
        auto it = std::find(kFillMethodNames.begin(), kFillMethodNames.end(), name);
        if (it == kFillMethodNames.end())
            reader.error("Image.fillMethod must be one of None, Horizontal, Vertical, Radial360");
        else
            fillMethod_ = static_cast<FillMethod>(it - kFillMethodNames.begin());
    }
    int origin = reader.getInt("fillOrigin", fillOrigin_);
    if (origin < 0 || origin > 3)
        reader.error("Image.fillOrigin must be 0..3");
    else
        fillOrigin_ = origin;
    clockwise_ = reader.getBool("clockwise", clockwise_);
    grey_ = reader.getBool("grey", grey_);
    preserveAspect_ = reader.getBool("preserveAspect", preserveAspect_);
    raycastTarget_ = reader.getBool("raycastTarget", raycastTarget_);
    touch();
}

void Image::describe(nlohmann::json& out) const {
    out["sprite"] = sprite_;
    out["fill"] = fillAmount_;
    out["grey"] = grey_;
}

}  // namespace engine
