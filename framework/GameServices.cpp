/*
 * Keeps a single heap copy of the services that install replaces, uninstall drops and get hands
 * out by reference. A reference taken from get dies with the next install or uninstall.
 */
#include "framework/GameServices.h"

#include <cstdlib>
#include <memory>

#include "engine/platform/Log.h"

namespace {
std::unique_ptr<GameServices>& slot() {
    static std::unique_ptr<GameServices> installed;
    return installed;
}
}  // namespace

void GameServices::install(const GameServices& services) {
    // Copies the caller's object, so a later setAudio or setInstantiator on that object does not
    // reach the installed one; such changes go through get().
    slot() = std::make_unique<GameServices>(services);
}

void GameServices::uninstall() {
    slot().reset();
}

bool GameServices::installed() {
    return slot() != nullptr;
}

GameServices& GameServices::get() {
    if (!slot()) {
        engine::Log::error("GameServices::get called before GameServices::install");
        std::abort();
    }
    return *slot();
}

engine::Node* GameServices::instantiate(const std::string& path, engine::Node& parent) const {
    if (!instantiate_) {
        engine::Log::error("no template loader installed; cannot make " + path);
        return nullptr;
    }
    return instantiate_(path, parent);
}
