/*
 * Types into the account panel through text input events and checks both what it shows and what it
 * hands to its callback. Credentials in the callback mean a send, an empty optional means a
 * cancel. The fixture keeps the outcome function that comes with them, so a test plays the
 * server's answer by calling it, and until then the send counts as under way.
 */
#include <gtest/gtest.h>

#include "UiHarness.h"
#include "cloud/CloudHooks.h"
#include "engine/platform/TextInput.h"
#include "ui/UiView.h"
#include "ui/cloud/CloudUi.h"
#include "ui/cloud/Pre_PlayerAccount.h"

namespace {

using Event = engine::TextInput::Event;
using Kind = Event::Kind;

class PlayerAccountPanel : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(ui.bootClear()) << (ui.loadErrors.empty() ? "" : ui.loadErrors.front());
        // Records every call and replaces the stored outcome, so calling it answers the latest
        // send.
        panel = Pre_PlayerAccount::ask(
            [this](const std::optional<PlayerCredentials>& typed, CloudHooks::Outcome o) {
                sends.push_back(typed);
                outcome = std::move(o);
            });
        ASSERT_TRUE(panel);
        ui.step(20);  // the open animation
    }
    void type(const std::string& text) { engine::TextInput::deliver({Kind::Text, text}); }
    void press(Kind kind) { engine::TextInput::deliver({kind, {}}); }
    // The marker keeps a missing node apart from a field that is merely empty. Paths start at the
    // panel's own node.
    std::string shown(const char* path) {
        engine::Node* n = panel->node().find(path);
        return n ? ui::textOf(n->handle()) : "<none>";
    }

    // Declared before the harness: the panel still open at the end cancels into them as the scene goes.
    std::vector<std::optional<PlayerCredentials>> sends;
    CloudHooks::Outcome outcome;
    UiHarness ui;
    Pre_PlayerAccount* panel = nullptr;
};

}  // namespace

TEST_F(PlayerAccountPanel, TypedTextFillsTheFieldsAndThePasswordShowsAsDots) {
    EXPECT_TRUE(engine::TextInput::active());
    // Nothing is tapped first: the name field has the focus from the start, and Tab moves it to
    // the password.
    type("ann");
    press(Kind::Tab);
    type("secret-1");
    EXPECT_EQ(shown("root/nameField/txt"), "ann");
    // One dot per typed character: "secret-1" has eight.
    EXPECT_EQ(shown("root/passwordField/txt"), "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
    EXPECT_EQ(shown("root/passwordField/txt").find("secret"), std::string::npos);
    EXPECT_TRUE(panel->node().find("root/passwordField/caret")->activeSelf());
    EXPECT_FALSE(panel->node().find("root/nameField/caret")->activeSelf());
}

TEST_F(PlayerAccountPanel, AMistakeIsExplainedWithoutSendingAndARefusalKeepsThePanelOpen) {
    // The space makes this name unacceptable, so the panel names the problem itself and the
    // callback is not reached.
    type("a b");
    press(Kind::Tab);
    type("secret-1");
    panel->onSend();
    EXPECT_TRUE(sends.empty());
    EXPECT_NE(shown("root/problem").find("name"), std::string::npos);

    // Two Backspaces turn "a b" into "a", and the typed "bc" makes it "abc". The password typed
    // earlier stays in its field.
    panel->focus(PlayerAccountForm::Field::Name);
    press(Kind::Backspace);
    press(Kind::Backspace);
    type("bc");
    ui.tap(*panel->node().find("root/btnMode"));  // a new account
    press(Kind::Tab);
    press(Kind::Enter);  // Enter on the password sends
    ASSERT_EQ(sends.size(), 1u);
    ASSERT_TRUE(sends[0]);
    EXPECT_EQ(sends[0]->name, "abc");
    EXPECT_EQ(sends[0]->password, "secret-1");
    EXPECT_TRUE(sends[0]->create);
    panel->onSend();
    EXPECT_EQ(sends.size(), 1u) << "no second send while the first is on its way";

    // A refusal ends the wait and keeps the typed text, so the same panel can send again. A
    // success closes it.
    outcome(false, "the name is taken");
    ui.step(20);
    ASSERT_TRUE(Panels::find(Pre_PlayerAccount::kTemplate));
    EXPECT_EQ(shown("root/problem"), "the name is taken");
    panel->onSend();
    ASSERT_EQ(sends.size(), 2u);
    outcome(true, "");
    ui.step(20);
    EXPECT_FALSE(Panels::find(Pre_PlayerAccount::kTemplate));
    EXPECT_FALSE(engine::TextInput::active());
    EXPECT_EQ(sends.size(), 2u) << "signed in: no cancel afterwards";
}

TEST_F(PlayerAccountPanel, ClosingCancelsOnceAndEndsTheTextInput) {
    // Nothing was sent before, so closing has to report exactly one cancel through the same
    // callback.
    panel->close();
    ui.step(20);
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_FALSE(sends[0]);
    EXPECT_FALSE(engine::TextInput::active());
    EXPECT_FALSE(Panels::find(Pre_PlayerAccount::kTemplate));
}

TEST_F(PlayerAccountPanel, TheAccountButtonWithoutAServerTriesNothing) {
    EXPECT_EQ(AccountButton::labelKey(), "Setting_account");
    // The callback fails the test if it runs at all, and the frames stepped afterwards give a
    // delayed call time to show up.
    AccountButton::onClick([] { FAIL() << "nothing to bind offline"; });
    ui.step(5);
}
