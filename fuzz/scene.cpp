// Scene and template files: any text builds a tree or reports its errors and builds nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    // Filled on the first input and shared by every later one. The inner static keeps the registry
    // alive after the lambda returns a reference to it.
    static engine::ComponentRegistry& registry = []() -> engine::ComponentRegistry& {
        static engine::ComponentRegistry r;
        engine::registerEngineComponents(r);
        return r;
    }();
    static engine::Resources resources{ORCHARD_ASSET_DIR};
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A fresh scene for each input, so nodes built from one text never reach the next.
    engine::Scene scene;
    engine::SceneLoader loader(registry, resources);
    // The first byte picks the loader and is cut off before parsing: '0' (48) is even and takes
    // the template path, '{' (123) the scene path. Empty input goes to the scene path uncut,
    // because substr(1) throws on an empty view.
    if (size > 0 && data[0] % 2 == 0) {
        engine::LoadResult placed = loader.instantiateText(text.substr(1), "fuzz.json", scene.root());
        if (!placed.errors.empty() && placed.root) fuzz::fail("a template with errors built a tree");
    } else {
        engine::LoadResult loaded =
            loader.loadSceneText(scene, text.empty() ? text : text.substr(1), "fuzz.json");
        if (!loaded.errors.empty() && loaded.root) fuzz::fail("a scene with errors built a tree");
    }
    return 0;
}
