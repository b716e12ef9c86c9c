#pragma once

#include <functional>
#include <string>

namespace engine {
class ComponentRegistry;
}

/// The cloud's panels and what the cloud reaches through them.
void registerCloudUiComponents(engine::ComponentRegistry& registry);
/// The cloud's tips float up as tips; the game-account sign-in asks through its panel.
void installCloudUi();

/// The settings panel's account button: binds the game account once signed in, otherwise tries the
/// sign-in again (the panel shows its label and calls `onClick`).
class AccountButton {
  public:
    /// The language key of the label: "Setting_btn_switchAccount" while a game account is signed in,
    /// else "Setting_account".
    static std::string labelKey();
    /// `redraw` runs once a binding has finished.
    static void onClick(std::function<void()> redraw);
};
