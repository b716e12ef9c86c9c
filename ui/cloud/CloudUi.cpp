/*
 * Connects the cloud code to its panels: the hooks show tips and ask for account details, and the
 * account button acts on the current Login. A signed-in press binds the game account, then
 * redraws, then looks for a save to offer. Otherwise the press shows a tip and starts the sign-in
 * again.
 */
#include "ui/cloud/CloudUi.h"

#include "cloud/CloudHooks.h"
#include "cloud/CloudServices.h"
#include "cloud/Login.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/Tips.h"
#include "ui/UiView.h"
#include "ui/cloud/Pre_CloudRestore.h"
#include "ui/cloud/Pre_PlayerAccount.h"

void registerCloudUiComponents(engine::ComponentRegistry& registry) {
    registry.add<Pre_PlayerAccount>();
    registry.add<Pre_CloudRestore>();
}

void installCloudUi() {
    CloudHooks::showTip = [](const std::string& text) { Tips::show(text, 2); };
    CloudHooks::promptPlayerAccount = [](CloudHooks::Submit submit) {
        Pre_PlayerAccount::ask(std::move(submit));
    };
}

std::string AccountButton::labelKey() {
    Login* login = Login::current();
    return login && login->gameAccountSignedIn() ? "Setting_btn_switchAccount" : "Setting_account";
}

void AccountButton::onClick(std::function<void()> redraw) {
    ui::sound("playButton");
    Login* login = Login::current();
    if (login && login->isLogin()) {
        // `redraw` is moved into the callback, so it outlives this call; it may be empty and is
        // checked before use.
        login->bindPlayAccount([redraw = std::move(redraw)] {
            if (redraw) redraw();
            // A save of another device bound to the same game account is offered, never taken.
            if (CloudServices* cloud = CloudServices::current())
                cloud->findRestoreOffer([](const std::optional<CloudRestore::CloudCopy>& offer) {
                    if (offer) Pre_CloudRestore::offer(*offer);
                });
        });
        return;
    }
    Tips::show(ui::text("Setting_tryLater"), 2);
    // Offline (no server set) there is nothing to try: the failure tip follows at once.
    if (!login) {
        Tips::show(ui::text("Set_noAdTips"), 2);
        return;
    }
    // Of the two callbacks only the second speaks, adding the same tip the offline path shows.
    login->start([] {}, [] { Tips::show(ui::text("Set_noAdTips"), 2); });
}
