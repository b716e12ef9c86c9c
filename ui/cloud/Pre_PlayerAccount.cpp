/*
 * Collects a name and password and passes them to the `submit_` callback, which answers through a
 * second callback. ask() stores the callback, typing and clicks change `form_`, and onSend()
 * checks the form before handing it over. A refusal keeps the panel and `submit_` for another try,
 * while success closes the panel. `done_` records that the request is settled, so finishUnsent()
 * reports a cancel at most once per request, whichever teardown path runs first. updateShow()
 * redraws the panel from these fields.
 */
#include "ui/cloud/Pre_PlayerAccount.h"

#include "engine/core/SceneReader.h"
#include "ui/Panels.h"
#include "ui/UiView.h"

Pre_PlayerAccount* Pre_PlayerAccount::ask(CloudHooks::Submit submit) {
    auto* panel = Panels::openAs<Pre_PlayerAccount>(kTemplate);
    if (!panel) {
        // The caller is told of the cancel at once, or it would wait for a panel that never
        // opened.
        if (submit) submit(std::nullopt, nullptr);
        return nullptr;
    }
    // A second ask while one is open: the earlier request is cancelled, the panel serves the new one.
    if (panel->submit_ && !panel->done_) panel->submit_(std::nullopt, nullptr);
    panel->submit_ = std::move(submit);
    panel->done_ = false;
    return panel;
}

void Pre_PlayerAccount::read(const engine::SceneReader& r) {
    BasePanel::read(r);
    r.nodeRef("nameField", nameField);
    r.nodeRef("passwordField", passwordField);
    r.nodeRef("btnMode", btnMode);
    r.nodeRef("btnSend", btnSend);
    r.nodeRef("btnClose", btnClose);
    r.nodeRef("txtTitle", txtTitle);
    r.nodeRef("txtProblem", txtProblem);
}

void Pre_PlayerAccount::start() {
    BasePanel::start();
    // The handlers hold a weak handle, so a press arriving after the panel is gone does nothing to
    // it.
    auto self = handleAs(this);
    ui::onClick(nameField, [self] {
        if (auto* p = self.get()) p->focus(PlayerAccountForm::Field::Name);
    });
    ui::onClick(passwordField, [self] {
        if (auto* p = self.get()) p->focus(PlayerAccountForm::Field::Password);
    });
    ui::onClick(btnMode, [self] {
        ui::sound("playButton");
        if (auto* p = self.get()) p->toggleMode();
    });
    ui::onClick(btnSend, [self] {
        ui::sound("playButton");
        if (auto* p = self.get()) p->onSend();
    });
    ui::onClick(btnClose, [self] {
        ui::sound("playButton");
        if (auto* p = self.get()) p->close();
    });
}

void Pre_PlayerAccount::open() {
    BasePanel::open();
    auto self = handleAs(this);
    engine::TextInput::begin([self](const engine::TextInput::Event& event) {
        if (auto* p = self.get()) p->onTyped(event);
    });
}

void Pre_PlayerAccount::onTyped(const engine::TextInput::Event& event) {
    if (isLeaving()) return;
    if (event.kind == engine::TextInput::Event::Kind::Escape) {
        close();
        return;
    }
    // Cleared before the input is applied, so an old message goes as soon as the player types
    // again.
    clearProblem();
    const bool send = form_.apply(event);
    updateShow();
    if (send) onSend();
}

void Pre_PlayerAccount::focus(PlayerAccountForm::Field field) {
    form_.focus = field;
    updateShow();
}

void Pre_PlayerAccount::toggleMode() {
    form_.create = !form_.create;
    clearProblem();
    updateShow();
}

void Pre_PlayerAccount::onSend() {
    if (busy_ || isLeaving()) return;
    clearProblem();
    formProblem_ = form_.check();
    if (formProblem_ != PlayerAccountForm::Problem::None) {
        updateShow();
        return;
    }
    if (!submit_) return;
    // Set before the call because the answer may come inside it; set afterwards, it would stay
    // true and block later sends.
    busy_ = true;
    updateShow();
    auto self = handleAs(this);
    submit_(form_.credentials(), [self](bool signedIn, const std::string& error) {
        Pre_PlayerAccount* p = self.get();
        if (!p) return;
        p->busy_ = false;
        if (signedIn) {
            // Marked settled before closing, otherwise the teardown would report a cancel after a
            // successful sign-in.
            p->done_ = true;
            p->close();
            return;
        }
        // Kept apart from `refusal_` since the error can be empty; problem() then shows a general
        // text.
        p->refused_ = true;
        p->refusal_ = error;
        p->updateShow();
    });
}

void Pre_PlayerAccount::updateShow() {
    using Field = PlayerAccountForm::Field;
    const bool onName = form_.focus == Field::Name;
    if (nameField) {
        ui::setText(nameField.get()->find("txt") ? nameField.get()->find("txt")->handle() : nameField,
                    form_.name);
        if (engine::Node* caret = nameField.get()->find("caret")) caret->setActive(onName);
    }
    if (passwordField) {
        if (engine::Node* t = passwordField.get()->find("txt"))
            ui::setText(t->handle(), form_.maskedPassword());
        if (engine::Node* caret = passwordField.get()->find("caret")) caret->setActive(!onName);
    }
    // The mode button names the mode it leads to, the send button the current one.
    ui::setText(btnMode, ui::text(form_.create ? "Account_toSignIn" : "Account_toCreate"));
    ui::setText(btnSend, busy_ ? "..." : ui::text(form_.create ? "Account_btnCreate" : "Account_btnSignIn"));
    // The live check greys the button while the form is not acceptable, but no message appears
    // yet: problem() reads `formProblem_`, which only onSend() sets to a problem.
    ui::setGrey(btnSend, busy_ || form_.check() != PlayerAccountForm::Problem::None);
    ui::setText(txtProblem, problem());
}

void Pre_PlayerAccount::clearProblem() {
    formProblem_ = PlayerAccountForm::Problem::None;
    refused_ = false;
    refusal_.clear();
}

std::string Pre_PlayerAccount::problem() const {
    using Problem = PlayerAccountForm::Problem;
    switch (formProblem_) {
        case Problem::NameLength:
            return ui::format(ui::text("Account_nameLength"), {std::to_string(PlayerAccountForm::kNameMin),
                                                               std::to_string(PlayerAccountForm::kNameMax)});
        case Problem::NameCharacters:
            return ui::text("Account_nameChars");
        case Problem::PasswordLength:
            return ui::format(ui::text("Account_passwordLength"),
                              {std::to_string(PlayerAccountForm::kPasswordMin)});
        case Problem::None:
            break;
    }
    if (!refused_) return {};
    return refusal_.empty() ? ui::text("Account_failed") : refusal_;
}

void Pre_PlayerAccount::finishUnsent() {
    if (done_) return;
    done_ = true;
    // Moved out and cleared before the call, so a callback that leads back here finds the request
    // settled.
    CloudHooks::Submit submit = std::move(submit_);
    submit_ = nullptr;
    if (submit) submit(std::nullopt, nullptr);
}

void Pre_PlayerAccount::destory() {
    engine::TextInput::end();
    finishUnsent();
    BasePanel::destory();
}

// Covers a node destroyed without destory(); after destory() the second finishUnsent() returns at
// `done_`.
void Pre_PlayerAccount::onDestroy() {
    engine::TextInput::end();
    finishUnsent();
    BasePanel::onDestroy();
}
