/*
 * Runs the level editor on its own, without a game session. The start-up finds the document,
 * publishes the configuration, builds the editor scene from its template and opens the document in
 * it. From there the scene is either stepped for a set time and saved as a picture, or driven by
 * an SDL window until it is closed. Both ways share one EditorScene, which owns the nodes and the
 * resources that the renderers borrow.
 */
#include "app/minigame/LevelEditorRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <SDL2/SDL.h>

#include "app/display/OffscreenShooter.h"
#include "config/Config.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/ScreenSpace.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/platform/TextInput.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneLoader.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlRuntime.h"
#include "engine/sdl/SdlTextMeasurer.h"
#include "engine/sdl/TextRasterizer.h"
#include "engine/sdl/Window.h"
#include "engine/tween/TweenSystem.h"
#include "minigame/editor/EditorComponents.h"
#include "minigame/editor/Pre_YanEditor.h"

namespace {

constexpr const char* kEditorTemplate = "templates/minigame/editor/Pre_YanEditor";
constexpr engine::Color kBackdrop{0.353f, 0.561f, 0.659f, 1};
constexpr int kStepsPerSecond = 60;

/// The editor's own small scene: the engine's components and the editor's, nothing of the game.
class EditorScene {
  public:
    explicit EditorScene(const std::filesystem::path& assetDir) : resources_(assetDir) {
        engine::registerEngineComponents(registry_);
        registerEditorComponents(registry_);
        // The loader is given the registry and the resources by reference, so both are declared
        // before it and outlive it.
        loader_ = std::make_unique<engine::SceneLoader>(registry_, resources_);
        scene_.root().setName("Canvas");
        scene_.root().setSize(engine::ScreenSpace::kDesignSize);
        input_ = &engine::PointerInput::install(scene_);
        engine::TweenSystem::of(scene_);
    }
    ~EditorScene() {
        // This body runs before any member is destroyed, so the nodes go while the loader, the
        // registry and the resources are still there for them.
        scene_.root().destroy();
        scene_.flushDestroys();
    }

    /// Builds the editor; false with the loader's errors.
    bool build(std::string& error) {
        auto made = loader_->instantiate(kEditorTemplate, scene_.root());
        if (!made.ok() || !made.root) {
            for (const std::string& line : made.errors) error += line + "\n";
            return false;
        }
        editor_ = made.root->getComponent<Pre_YanEditor>();
        // Looked for on the template's root node only, not on its children.
        if (!editor_) {
            error = std::string(kEditorTemplate) + " has no Pre_YanEditor";
            return false;
        }
        // The callback captures `this`, so the scene object must stay where it is while the editor
        // lives. It lets the editor make nodes from templates without knowing the loader.
        editor_->setInstantiator([this](const std::string& path, engine::Node& parent) -> engine::Node* {
            return loader_->instantiate(path, parent).root;
        });
        return true;
    }

    engine::Scene& scene() { return scene_; }
    engine::Resources& resources() { return resources_; }
    engine::PointerInput& input() { return *input_; }
    // Valid only after build has returned true; before that the pointer is null.
    Pre_YanEditor& editor() { return *editor_; }

  private:
    engine::Resources resources_;
    engine::ComponentRegistry registry_;
    std::unique_ptr<engine::SceneLoader> loader_;
    engine::Scene scene_;
    engine::PointerInput* input_ = nullptr;
    Pre_YanEditor* editor_ = nullptr;
};

std::optional<std::filesystem::path> documentFile(const LevelEditorOptions& options) {
    // A file named by the caller wins, and no data folder is then resolved.
    if (options.file) return std::filesystem::path(*options.file);
    auto dir = engine::DataDir::resolve(engine::DataDir::fromEnvironment(options.dataDir));
    if (!dir) {
        std::fprintf(stderr, "orchard: %s\n", dir.error.c_str());
        return std::nullopt;
    }
    return dir.path / "Config" / "yanConfig.json";
}

int runOffscreen(EditorScene& editor, const LevelEditorOptions& options, OffscreenShooter& shooter) {
    // At least one step is made even for zero seconds, so the picture shows a scene that has been
    // updated once. Half a second gives 30 steps.
    const long frames = std::max(1L, std::lround(options.seconds * kStepsPerSecond));
    for (long i = 0; i < frames; ++i) editor.scene().step(1.0f / kStepsPerSecond);
    std::string error;
    // Expects `options.screenshot` to be set; the caller comes here only in that case.
    if (!shooter.shoot(editor.scene(), *options.screenshot, error)) {
        std::fprintf(stderr, "orchard: %s\n", error.c_str());
        return 1;
    }
    std::printf("level editor: %s\n", editor.editor().status().c_str());
    return 0;
}

void editingKey(SDL_Keycode key) {
    using Kind = engine::TextInput::Event::Kind;
    // Only keys that produce no usable text are handled here; typed characters come through the
    // text event in the loop.
    if (key == SDLK_BACKSPACE) engine::TextInput::deliver({Kind::Backspace, {}});
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) engine::TextInput::deliver({Kind::Enter, {}});
    if (key == SDLK_ESCAPE) engine::TextInput::deliver({Kind::Escape, {}});
}

int runInWindow(EditorScene& editor) {
    engine::sdl::SdlRuntime runtime({.video = true});
    // Refuses with a hint at the offscreen way, which needs no display.
    if (!runtime.ok() || !engine::sdl::SdlRuntime::hasRealDisplay()) {
        std::fprintf(stderr,
                     "orchard: no display for the level editor; --screenshot FILE.png draws it offscreen\n");
        return 1;
    }
    engine::sdl::Window window;
    std::string error;
    if (!window.open("Orchard Isles level editor", error)) {
        std::fprintf(stderr, "orchard: cannot open the editor's window: %s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<engine::sdl::TextRasterizer> text;
    // The editor also runs without a font; `text` then stays null and is passed to the renderer
    // like that.
    if (auto face = engine::sdl::locateUiFont()) {
        text = std::make_unique<engine::sdl::TextRasterizer>(*face);
        engine::TextMeasurer::install(std::make_shared<engine::sdl::SdlTextMeasurer>(*text));
    }
    engine::sdl::SceneRenderer renderer(window.renderer(), editor.resources(), text.get());
    renderer.setLetterbox(kBackdrop);
    engine::TextInput::setPlatformSwitch([](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); });
    // The editor asks through this hook whether the left Ctrl key is down, so it needs no
    // knowledge of SDL. It is static and must be cleared before SDL ends.
    Pre_YanEditor::deleteKeyHeld = [] { return (SDL_GetModState() & KMOD_LCTRL) != 0; };

    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // Made per event, since a resize may lie between two events of the same batch.
            const engine::ScreenSpace screen(window.pixelSize());
            using Kind = engine::PointerInput::Kind;
            auto pointer = [&](Kind kind, float x, float y) {
                // Mouse positions are converted to pixels first, because `screen` is measured in
                // pixels as well.
                const engine::Vec2 at = window.toPixels({x, y});
                editor.input().queueScreen({kind, {at.x, at.y}, 0, 0}, screen);
            };
            // Does not leave at once: the remaining events are handled and one last frame is drawn
            // before the loop ends.
            if (e.type == SDL_QUIT) running = false;
            if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT)
                pointer(Kind::Down, float(e.button.x), float(e.button.y));
            if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT)
                pointer(Kind::Up, float(e.button.x), float(e.button.y));
            if (e.type == SDL_MOUSEMOTION) pointer(Kind::Move, float(e.motion.x), float(e.motion.y));
            if (e.type == SDL_TEXTINPUT)
                engine::TextInput::deliver({engine::TextInput::Event::Kind::Text, e.text.text});
            // Without a listening text field these keys do nothing.
            if (e.type == SDL_KEYDOWN && engine::TextInput::active()) editingKey(e.key.keysym.sym);
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const double seconds =
            static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        // Caps the step, so that a two-second stall while the window is dragged moves the scene by
        // only 0.1 s.
        editor.scene().step(std::min(0.1f, static_cast<float>(seconds)));
        renderer.render(editor.scene(), engine::ScreenSpace(window.pixelSize()));
        window.present();
    }
    // These hooks are static and would otherwise outlive the SDL runtime, the window and the
    // rasterizer, which end with this function.
    Pre_YanEditor::deleteKeyHeld = nullptr;
    engine::TextInput::setPlatformSwitch(nullptr);
    engine::TextMeasurer::install(nullptr);
    return 0;
}

}  // namespace

int runLevelEditor(const LevelEditorOptions& options) {
    const auto file = documentFile(options);
    if (!file) return 1;
    auto config = Config::loadAsset("config/config.json", options.assetDir.string());
    if (!config.ok()) {
        std::fprintf(stderr, "orchard: the configuration cannot be read (assets in %s)\n",
                     options.assetDir.c_str());
        return 1;
    }
    // Published before the editor is built, so its components find the configuration in place.
    Config::publish(std::move(config.root));
    std::optional<std::string> shipped;
    std::string text, error;
    // The shipped levels are optional: if they cannot be read, `shipped` stays empty and the
    // editor opens all the same.
    if (engine::readWholeFile(options.assetDir / "levels" / "yang_levels.json", text, error)) shipped = text;

    EditorScene editor(options.assetDir);
    // A picture is wanted: text layout must use the real font from the first frame on.
    std::optional<OffscreenShooter> shooter;
    if (options.screenshot) {
        // The shooter borrows the editor's resources. It is declared after the editor, so it is
        // destroyed first.
        shooter.emplace(editor.resources());
        if (!shooter->prepare(error)) {
            std::fprintf(stderr, "orchard: cannot render offscreen: %s\n", error.c_str());
            return 1;
        }
    }
    if (!editor.build(error)) {
        std::fprintf(stderr, "orchard: the level editor cannot be made:\n%s", error.c_str());
        return 1;
    }
    // Needs the built editor, and comes before the first step, so the first frame already shows
    // the document.
    editor.editor().openDocument(file->string(), shipped);
    // Goes to stderr, which leaves stdout to the status line of an offscreen run.
    std::fprintf(stderr, "level editor: %s\n", editor.editor().status().c_str());
    // The shooter exists exactly when a screenshot was asked for, so dereferencing it in this
    // branch is valid.
    return options.screenshot ? runOffscreen(editor, options, *shooter) : runInWindow(editor);
}
