#pragma once

#include <functional>
#include <string>

#include "cloud/AccountService.h"

/// What the statistics reporters need of the cloud wiring: the server's address ("" while the game
/// plays offline) and the signed-in account's id token.
struct CloudEndpoint {
    static inline std::string base;
    static inline std::function<void(AccountService::TokenDone)> idToken;

    static void clear() {
        base.clear();
        idToken = nullptr;
    }
};
