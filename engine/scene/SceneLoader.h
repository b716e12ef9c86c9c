#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class ComponentRegistry;
class Node;
class Resources;
class Scene;
class TemplatePrototype;

/// The outcome of loading a file: the built root (nullptr on failure) and every error found.
/// A file with any error builds nothing.
struct LoadResult {
    Node* root = nullptr;
    std::vector<std::string> errors;
    bool ok() const { return root != nullptr && errors.empty(); }
};

/// Builds node trees from scene and template files (format: docs/scene-format.md). Components
/// are made through the registry and read their settings before any of them awakes; node
/// references resolve once the whole tree of the load exists. Errors name the file and the node
/// path and are also logged.
class SceneLoader {
  public:
    SceneLoader(ComponentRegistry& registry, Resources& resources);

    /// Places a copy of the template (a resource path such as "templates/Pre_Worker") as the last
    /// child of `parent`. The first copy is built from the file and written down as a prototype;
    /// later copies are made from the prototype without reading the file's JSON again.
    LoadResult instantiate(std::string_view templatePath, Node& parent);
    /// The same from a document given as text; `label` names it in errors ("test.json").
    LoadResult instantiateText(std::string_view jsonText, std::string_view label, Node& parent);

    /// Loads a scene file ("scenes/main") into the scene: the file root's rect and components go
    /// to the scene root, its children become the scene root's children.
    LoadResult loadScene(Scene& scene, std::string_view scenePath);
    LoadResult loadSceneText(Scene& scene, std::string_view jsonText, std::string_view label);

  private:
    LoadResult instantiateDocument(const nlohmann::json& document, const std::string& fileLabel,
                                   const std::string& resourcePath, Node& parent,
                                   TemplatePrototype* record = nullptr);
    LoadResult loadSceneDocument(Scene& scene, const nlohmann::json& document, const std::string& fileLabel,
                                 const std::string& resourcePath);

    ComponentRegistry& registry_;
    Resources& resources_;
    std::unordered_set<std::string> warned_;
    struct CachedPrototype {
        std::shared_ptr<const nlohmann::json> document;  // what it was built from
        std::shared_ptr<const TemplatePrototype> prototype;
    };
    std::unordered_map<std::string, CachedPrototype> prototypes_;
};

}  // namespace engine
