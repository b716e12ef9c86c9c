#pragma once

#include <memory>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Node.h"

namespace engine {

/// Owns the node tree and runs one frame in the fixed order:
/// input systems → behaviour updates → tween systems → animation systems → deferred destroys.
/// Rendering happens outside, after `step`, by whoever owns the window.
class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node& root() { return *root_; }
    const Node& root() const { return *root_; }

    void step(float dt);
    /// Seconds of scaled time stepped so far, kept in double so that days of play do not drift.
    double time() const { return time_; }
    std::uint64_t frameCount() const { return frame_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }

    template <class T>
    T& addSystem(FramePhase phase, std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back({phase, systemKey<T>(), std::move(system)});
        return ref;
    }
    template <class T>
    T* system() const {
        const void* key = systemKey<T>();
        for (auto& s : systems_)
            if (s.type == key) return static_cast<T*>(s.system.get());
        return nullptr;
    }

    /// While a construction scope is open, components added are not awoken yet; they awake
    /// together when the outermost scope closes, after the loader has read all their settings.
    class ConstructionScope {
      public:
        explicit ConstructionScope(Scene& scene) : scene_(scene) { ++scene_.constructionDepth_; }
        ~ConstructionScope() {
            if (--scene_.constructionDepth_ == 0) scene_.flushAwake();
        }
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

      private:
        Scene& scene_;
    };

    /// Runs the deferred destroys now (the end-of-frame step), for code outside `step`.
    void flushDestroys();
    /// Removes one subtree at once, leaving other queued destroys for the end of the frame; the
    /// scene loader uses it to take back a half-built file before anything in it has awoken.
    void destroyImmediately(Node& node) { destroyNow(node); }
    std::size_t updatingComponentCount() const;

  private:
    friend class Node;
    friend class Component;
    /// One address per system type. Systems are looked up many times a frame, and comparing
    /// type_info objects may compare their names as strings.
    template <class T>
    static const void* systemKey() {
        static const char key = 0;
        return &key;
    }
    struct SystemEntry {
        FramePhase phase;
        const void* type;
        std::unique_ptr<FrameSystem> system;
    };

    void registerComponent(Component& c);
    void unregisterComponent(Component& c);
    void queueDestroy(Node& node);
    void flushAwake();
    void activate(Component& c);    // awake/onEnable as the node's state allows
    void deactivate(Component& c);  // onDisable if enabled was delivered
    void runSystems(FramePhase phase, const FrameTime& t);
    void runStarts();
    void runUpdates(float dt);
    void destroyNow(Node& node);

    std::unique_ptr<Node> root_;
    std::vector<Component*> updating_;  // registration order; null slots compacted after the walk
    bool walking_ = false;
    bool needsCompaction_ = false;
    std::vector<Component*> pendingAwake_;
    // Not yet started and activated (awoken or enabled) since the last frame looked: only these
    // can be due a start, so components waiting on an inactive node cost nothing per frame.
    std::vector<Component*> startQueue_;
    std::uint64_t registrations_ = 0;
    std::vector<WeakRef<Node>> destroyQueue_;
    std::vector<SystemEntry> systems_;
    int constructionDepth_ = 0;
    double time_ = 0;
    std::uint64_t frame_ = 0;
    float timeScale_ = 1;
};

}  // namespace engine
