#pragma once

#include <string>

#include "cloud/CloudHooks.h"
#include "cloud/PlayerAccountForm.h"
#include "ui/BasePanel.h"

/// The game-account panel: the player types a name and a password (or makes a new account) to bind
/// this device's save to an account that outlives it. Stays open while the server answers and
/// shows what went wrong; closing it cancels.
class Pre_PlayerAccount : public BasePanel {
    ENGINE_COMPONENT(Pre_PlayerAccount)
  public:
    static constexpr const char* kTemplate = "Pre_PlayerAccount";

    engine::WeakRef<engine::Node> nameField, passwordField, btnMode, btnSend, btnClose, txtTitle, txtProblem;

    /// Opens the panel; `submit` gets each send and, once, none when the panel closes unsent.
    static Pre_PlayerAccount* ask(CloudHooks::Submit submit);

    void read(const engine::SceneReader& reader) override;
    void open() override;
    void destory() override;
    void updateShow() override;

    void onTyped(const engine::TextInput::Event& event);
    void onSend();
    void focus(PlayerAccountForm::Field field);
    void toggleMode();
    PlayerAccountForm& form() { return form_; }
    /// What is wrong, in the current language; empty when nothing is.
    std::string problem() const;
    bool busy() const { return busy_; }

  protected:
    void start() override;
    void onDestroy() override;

  private:
    void finishUnsent();
    void clearProblem();

    PlayerAccountForm form_;
    CloudHooks::Submit submit_;
    // Kept as what went wrong rather than as a text, so a language switch redraws it.
    PlayerAccountForm::Problem formProblem_ = PlayerAccountForm::Problem::None;
    bool refused_ = false;
    std::string refusal_;  // the server's words, shown as they came
    bool busy_ = false;
    bool done_ = false;
};
