#include "ui/AniShoot.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/SceneReader.h"
#include "engine/ui/Image.h"
#include "framework/GameServices.h"

namespace {

/// Copies a piece: its picture, size and the pictures of its direct children.
engine::Node& clonePiece(const engine::Node& from, engine::Node& parent) {
    engine::Node& n = parent.createChild(from.name());
    n.setSize(from.size());
    if (auto* img = from.getComponent<engine::Image>()) {
        auto& copy = n.addComponent<engine::Image>();
        copy.setSprite(img->sprite());
        copy.setColor(img->color());
        copy.setRaycastTarget(false);
    }
    return n;
}

}  // namespace

void AniShoot::read(const engine::SceneReader& r) {
    r.nodeRef("shootTarget", shootTarget);
    shootInterval = r.getVec3("shootInterval", shootInterval);
    showTm = r.getVec2("showTm", showTm);
    shootPos = r.getVec3("shootPos", shootPos);
    shootPosOffset = r.getVec3("shootPosOffset", shootPosOffset);
    const auto& settings = r.settings();
    if (!settings.contains("aniArgs")) return;
    const auto& keys = settings["aniArgs"];
    if (!keys.is_array() || keys.size() < 2) {
        r.error("AniShoot.aniArgs must be an array of at least two keys");
        return;
    }
    aniArgs.clear();
    for (const auto& k : keys) {
        Key key;
        auto vec3 = [&](const char* name, engine::Vec3 fallback) {
            if (!k.contains(name) || !k[name].is_array() || k[name].size() < 2) return fallback;
            const auto& a = k[name];
            return engine::Vec3{a[0].get<float>(), a[1].get<float>(), a.size() > 2 ? a[2].get<float>() : 0.f};
        };
        key.time = k.value("time", 0.f);
        key.pos = vec3("pos", key.pos);
        key.scale = vec3("scale", key.scale);
        key.rotation = vec3("rotation", key.rotation);
        if (k.contains("color") && k["color"].is_array() && k["color"].size() >= 3) {
            const auto& c = k["color"];
            key.color = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(),
                         c.size() > 3 ? c[3].get<float>() : 1.f};
        }
        aniArgs.push_back(key);
    }
}

void AniShoot::start() {
    if (auto* t = shootTarget.get()) t->setActive(false);
    countdown_ = shootInterval.z;
}

float AniShoot::spread(float mean, float width) {
    const float r =
        GameServices::installed() ? static_cast<float>(GameServices::get().random().next01()) : 0.5f;
    return mean + width * (2 * r - 1);
}

std::size_t AniShoot::piecesInFlight() const {
    return static_cast<std::size_t>(std::count_if(shots_.begin(), shots_.end(),
                                                  [](const Shot& s) { return static_cast<bool>(s.piece); }));
}

engine::Node* AniShoot::takePiece() {
    while (!idle_.empty()) {
        auto ref = idle_.back();
        idle_.pop_back();
        if (auto* n = ref.get()) return n;
    }
    engine::Node* model = shootTarget.get();
    return model ? &clonePiece(*model, node()) : nullptr;
}

void AniShoot::update(float dt) {
    countdown_ -= dt;
    if (countdown_ <= 0 && aniArgs.size() >= 2) {
        countdown_ = spread(shootInterval.x, shootInterval.y);
        if (engine::Node* piece = takePiece()) {
            Shot shot;
            shot.piece = piece->handle();
            shot.flight = std::max(0.01f, spread(showTm.x, showTm.y));
            shot.origin = {spread(shootPos.x, shootPosOffset.x), spread(shootPos.y, shootPosOffset.y),
                           spread(shootPos.z, shootPosOffset.z)};
            piece->setActive(true);
            shots_.push_back(shot);
            apply(shots_.back());
        }
    }
    for (Shot& shot : shots_) {
        if (!shot.piece) continue;
        shot.t += dt;
        apply(shot);
    }
    std::erase_if(shots_, [](const Shot& s) { return !s.piece; });
}

void AniShoot::apply(Shot& shot) {
    engine::Node* piece = shot.piece.get();
    if (!piece) return;
    // Walk through the steps this frame finished.
    while (shot.step + 1 < aniArgs.size()) {
        const float length = (aniArgs[shot.step + 1].time - aniArgs[shot.step].time) * shot.flight;
        if (shot.t < length) break;
        shot.t -= length;
        ++shot.step;
    }
    if (shot.step + 1 >= aniArgs.size()) {
        piece->setActive(false);
        idle_.push_back(shot.piece);
        shot.piece = {};
        return;
    }
    const Key& a = aniArgs[shot.step];
    const Key& b = aniArgs[shot.step + 1];
    const float length = (b.time - a.time) * shot.flight;
    const float k = length > 0 ? std::clamp(shot.t / length, 0.f, 1.f) : 1.f;
    const engine::Vec3 p = engine::lerp(a.pos, b.pos, k);
    piece->setLocalPosition(engine::Vec3{p.x + shot.origin.x, p.y + shot.origin.y, p.z + shot.origin.z});
    piece->rect().localScale = engine::lerp(a.scale, b.scale, k);
    piece->rect().eulerAngles = engine::lerp(a.rotation, b.rotation, k);
    if (auto* img = piece->getComponent<engine::Image>()) img->setColor(engine::lerp(a.color, b.color, k));
}
