#pragma once

#include <functional>
#include <string>

/// The platform's game account, the one a player signs in to by hand and that outlives a device.
/// Binding writes its player id next to the automatic account in the cloud database.
class GameAccountService {
  public:
    virtual ~GameAccountService() = default;
    virtual void activate() = 0;
    virtual bool isSignedIn() const = 0;
    virtual void signOut() = 0;
    /// Asks the player to sign in; `done(true)` once signed in, false when refused or cancelled.
    virtual void signInInteractive(std::function<void(bool signedIn)> done) = 0;
    /// "" while not signed in.
    virtual std::string currentPlayerId() const = 0;
    /// Proof for the server that the current player signed in ("" while not signed in).
    virtual std::string playerToken() const = 0;
};
