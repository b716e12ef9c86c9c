/*
 * Feeds the name and password form with text and key events and checks how such events are routed
 * to a listener. apply() edits the field in focus, and returns true only when Enter should send a
 * form that passes its checks. The form tests call it directly and need no listener; the last test
 * covers the routing by itself.
 */
#include <gtest/gtest.h>

#include "cloud/PlayerAccountForm.h"
#include "engine/platform/TextInput.h"

namespace {
using Event = engine::TextInput::Event;
using Kind = Event::Kind;
Event text(std::string t) {
    return {Kind::Text, std::move(t)};
}
Event key(Kind kind) {
    return {kind, {}};
}
}  // namespace

TEST(PlayerAccountForm, TypingEditingAndSending) {
    PlayerAccountForm form;
    EXPECT_FALSE(form.apply(text("ann")));
    EXPECT_FALSE(form.apply(text("é")));
    EXPECT_EQ(form.name, "anné");
    form.apply(key(Kind::Backspace));  // the whole two-byte character goes
    EXPECT_EQ(form.name, "ann");
    EXPECT_FALSE(form.apply(key(Kind::Enter))) << "Enter on the name moves on";
    EXPECT_EQ(form.focus, PlayerAccountForm::Field::Password);
    form.apply(text("short"));
    EXPECT_FALSE(form.apply(key(Kind::Enter))) << "not sent while the password is too short";
    // "short" has 5 characters and was held back; this makes it 12, above the minimum of 8, so the
    // mask shows 12 bullets and the next Enter sends.
    form.apply(text("-enough"));
    EXPECT_EQ(form.maskedPassword(),
              "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
    EXPECT_TRUE(form.apply(key(Kind::Enter)));
    EXPECT_EQ(form.credentials().password, "short-enough");
    // Tab on the last field goes round to the first. The name still holds "ann", so three of the
    // Backspaces below empty it and the fourth meets an empty text.
    form.apply(key(Kind::Tab));
    EXPECT_EQ(form.focus, PlayerAccountForm::Field::Name);
    form.apply(key(Kind::Backspace));
    form.apply(key(Kind::Backspace));
    form.apply(key(Kind::Backspace));
    form.apply(key(Kind::Backspace));  // past empty: nothing breaks
    EXPECT_EQ(form.name, "");
}

TEST(PlayerAccountForm, TheServersRulesAreCheckedBeforeSending) {
    struct Case {
        const char* name;
        std::string player, password;
        bool ok;
    };
    // The limits lie between neighbouring rows: a name of 3 characters passes and 2 fail, a
    // password of 8 passes and 7 fail.
    const std::vector<Case> cases = {
        {"fine", "ann.b_c-9", "12345678", true},
        {"name too short", "an", "12345678", false},
        {"name with a space", "an n", "12345678", false},
        {"name with a letter outside ASCII", "anné", "12345678", false},
        {"password too short", "ann", "1234567", false},
        {"any characters in a password", "ann", "pässwörd 1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerAccountForm form;
        // Set directly and not typed, so problem() is tested apart from any limit that typing
        // applies.
        form.name = c.player;
        form.password = c.password;
        EXPECT_EQ(form.problem().empty(), c.ok) << form.problem();
    }
    PlayerAccountForm longName;
    // All 40 letters come in one event, so the text is cut at the limit and not refused as a
    // whole.
    longName.apply(text(std::string(40, 'a')));
    EXPECT_EQ(longName.name.size(), PlayerAccountForm::kNameMax) << "typing stops at the limit";
}

TEST(TextInput, OnlyTheListeningFieldGetsTextAndThePlatformIsToldOnce) {
    std::vector<bool> switches;
    engine::TextInput::setPlatformSwitch([&](bool on) { switches.push_back(on); });
    std::string got;
    engine::TextInput::deliver(text("lost"));  // nobody listens
    engine::TextInput::begin([&](const Event& e) { got += e.text; });
    engine::TextInput::begin([&](const Event& e) { got += "[" + e.text + "]"; });  // replaces, stays on
    engine::TextInput::deliver(text("x"));
    engine::TextInput::end();
    engine::TextInput::end();
    engine::TextInput::deliver(text("y"));
    // The switch refers to the local vector, so it must be gone before the test returns.
    engine::TextInput::setPlatformSwitch(nullptr);
    EXPECT_EQ(got, "[x]");
    // Setting the switch reports the current state, false. The first begin() gives true, the
    // second changes nothing, the first end() gives false and the second is silent.
    EXPECT_EQ(switches, (std::vector<bool>{false, true, false}));
}
