#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"

/// Pieces shot out again and again (sparkles, leaves): each shot clones or reuses a piece of the
/// `shootTarget` template, shows it under this node and walks it through the key items, linearly,
/// over a randomised flight time, from a randomised start position.
class AniShoot : public engine::Component {
    ENGINE_COMPONENT(AniShoot)
  public:
    struct Key {
        float time = 0;
        engine::Vec3 pos{0, 0, 0};
        engine::Vec3 scale{1, 1, 1};
        engine::Vec3 rotation{0, 0, 0};
        engine::Color color = engine::Color::white();
    };
    engine::WeakRef<engine::Node> shootTarget;
    engine::Vec3 shootInterval{0.5f, 0, 0};  // mean, spread, delay of the first shot
    engine::Vec2 showTm{2, 0};               // mean flight time, spread
    engine::Vec3 shootPos{0, 0, 0}, shootPosOffset{0, 0, 0};
    std::vector<Key> aniArgs{{0, {}, {1, 1, 1}, {}, engine::Color::white()},
                             {1, {}, {1, 1, 1}, {}, engine::Color::white()}};

    std::size_t piecesInFlight() const;
    void read(const engine::SceneReader& r) override;

  protected:
    void start() override;
    void update(float dt) override;

  private:
    struct Shot {
        engine::WeakRef<engine::Node> piece;
        float flight = 1;
        engine::Vec3 origin;
        std::size_t step = 0;
        float t = 0;  // seconds into the step
    };
    float spread(float mean, float width);
    engine::Node* takePiece();
    void apply(Shot& shot);

    float countdown_ = 0;
    std::vector<Shot> shots_;
    std::vector<engine::WeakRef<engine::Node>> idle_;
};
