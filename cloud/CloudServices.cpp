/*
 * Builds the cloud side for one server and plugs it into the process-wide entry points other code
 * uses. The constructor chains the account, realtime and database clients onto an HTTP client and
 * a credential store, hands them to the sign-in, then publishes the pieces: current pointers, save
 * sink, request client and endpoint. A per-frame loop action drives the transfers, and the
 * destructor withdraws what was published. A free function hooks counting and sign-in into the
 * boot, with or without services.
 */
#include "cloud/CloudServices.h"

#include "cloud/CloudEndpoint.h"
#include "cloud/CloudHooks.h"
#include "cloud/Count.h"
#include "cloud/Database.h"
#include "cloud/DeviceAccount.h"
#include "cloud/HttpAccountService.h"
#include "cloud/HttpRealtimeDatabase.h"
#include "cloud/HttpRequest.h"
#include "cloud/Login.h"
#include "cloud/PlayerAccountService.h"
#include "data/CloudSaveSink.h"
#include "data/Data.h"
#include "data/UserDataCtrl.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/CurlHttpClient.h"
#include "engine/platform/Log.h"
#include "engine/platform/MachineId.h"
#include "framework/MainLoop.h"
#include "framework/SceneGameIndex.h"

namespace {

/// Hands flagged saves to the cloud save.
class DatabaseSaveSink final : public CloudSaveSink {
  public:
    explicit DatabaseSaveSink(Database& database) : database_(database) {}
    void saveUserData(std::string_view json) override { database_.saveUserData(json); }
    void saveGameData(std::string_view json) override { database_.saveGameData(json); }
    void saveTaskData(std::string_view json) override { database_.saveTaskData(json); }
    void saveAdData(std::string_view json) override { database_.saveAdData(json); }
    void saveSignData(std::string_view json) override { database_.saveSignData(json); }

  private:
    Database& database_;
};

constexpr int kHttpPumpTag = 1;

CloudServices*& currentServices() {
    static CloudServices* services = nullptr;
    return services;
}

}  // namespace

CloudServices::CloudServices(Options options, engine::SettingsStore& settings, const engine::Clock& clock)
    : options_(std::move(options)) {
    http_ = options_.http ? std::move(options_.http) : std::make_unique<engine::CurlHttpClient>();
    credentials_ = options_.credentials
                       ? std::move(options_.credentials)
                       : engine::CredentialStores::open(engine::CredentialStores::fromEnvironment());
    const std::string& base = options_.settings.serverUrl;
    // Each constructor takes references to objects built above it, so the order matters. The
    // header declares these members in the same order, so those left to implicit destruction go in
    // reverse, dependents first.
    account_ = std::make_unique<HttpAccountService>(*http_, base, *credentials_, clock);
    realtime_ = std::make_unique<HttpRealtimeDatabase>(*http_, base, *account_);
    database_ = std::make_unique<Database>(*realtime_);
    players_ = std::make_unique<PlayerAccountService>(*http_, base);

    std::string machineId = options_.machineId ? *options_.machineId : engine::MachineId::read().value_or("");
    const std::string email =
        DeviceAccount::email(machineId, options_.settings.deviceKey, options_.settings.mailDomain);
    machineId.assign(machineId.size(), '\0');

    Login::Services s;
    s.account = account_.get();
    s.credentials = credentials_.get();
    s.settings = &settings;
    s.gameAccount = players_.get();
    s.database = database_.get();
    // Our own server has no separate platform layer to check: reaching it is the check.
    s.checkDependencies = [](std::function<void(bool)> done) { done(true); };
    s.deviceEmail = [email] { return email; };
    s.newPassword = [] { return DeviceAccount::newPassword(); };
    s.setUid = [](const std::string& uid) { UserDataCtrl::SetUid(uid); };
    // The hook is looked up at each tip, so one installed after construction is still used; until
    // then tips go to the log.
    s.showTip = [](const std::string& text) {
        if (CloudHooks::showTip)
            CloudHooks::showTip(text);
        else
            engine::Log::info("tip: " + text);
    };
    login_ = std::make_unique<Login>(std::move(s));

    currentServices() = this;
    Login::setCurrent(login_.get());
    Database::setCurrent(database_.get());
    // The sink keeps a reference to database_, so the destructor must uninstall it before that
    // member is destroyed.
    Data::installCloudSaveSink(std::make_unique<DatabaseSaveSink>(*database_));
    HttpRequest::useClient(http_.get());
    CloudEndpoint::base = base;
    // Holds a bare pointer to the account client, so the endpoint is cleared in the destructor
    // before account_ goes.
    CloudEndpoint::idToken = [account = account_.get()](AccountService::TokenDone done) {
        account->idToken(std::move(done));
    };
    // Transfers move on once per frame, from the scheduler, on the main thread.
    MainLoop::addLoopAction(MainLoop::Action::owned(this, kHttpPumpTag, [this] { http_->update(); }), 0, 0);
    engine::Log::info("cloud: server " + base);
}

CloudServices* CloudServices::current() {
    return currentServices();
}

CloudServices::~CloudServices() {
    // A later instance may have taken this pointer over; the comparison keeps an older one's
    // destruction from making the game look offline.
    if (currentServices() == this) currentServices() = nullptr;
    // Names the action by the owner and tag it was registered with; the callback here is only a
    // filler. The registered one uses http_, so it must go before http_ does.
    MainLoop::removeLoopAction(MainLoop::Action::owned(this, kHttpPumpTag, [] {}));
    Data::installCloudSaveSink(nullptr);
    if (Login::current() == login_.get()) Login::setCurrent(nullptr);
    if (Database::current() == database_.get()) Database::setCurrent(nullptr);
    HttpRequest::useClient(nullptr);
    CloudEndpoint::clear();
    // The client goes first: its transfers still in flight are dropped without calling back into
    // the objects below.
    login_.reset();
    http_.reset();
}

void installCloudBootSteps(SceneGameIndex& index, CloudServices* services) {
    // Installed before the test for services, so counting works offline too. init waits for the
    // game record because the registration day is computed from it.
    Count::installCounter();
    index.installCompletion("InitGameData", [] { Count::instance().init(); });
    if (!services) {
        // onSuccess is dropped, and onFailure runs before loginStart returns.
        index.hooks.loginStart = [](std::function<void()>, std::function<void()> onFailure) {
            engine::Log::info("cloud: no server set (--cloud URL): playing offline");
            if (onFailure) onFailure();
        };
        return;
    }
    // Captures the bare pointer, so services must outlive every call of this hook.
    index.hooks.loginStart = [services](std::function<void()> onSuccess, std::function<void()> onFailure) {
        services->login().start(std::move(onSuccess), std::move(onFailure));
    };
}

void CloudServices::findRestoreOffer(
    std::function<void(const std::optional<CloudRestore::CloudCopy>&)> done) {
    players_->fetchSaves([done = std::move(done)](const std::string& json) {
        std::vector<CloudRestore::CloudCopy> copies;
        std::string error;
        // An empty reply means no offer and is not logged; an unreadable one is logged and also
        // gives none.
        if (json.empty() || !CloudRestore::parseSaves(json, copies, error)) {
            if (!json.empty()) engine::Log::warning("cloud: " + error);
            done(std::nullopt);
            return;
        }
        // The local uid is read when the reply arrives, not when it was asked for, so a change in
        // between counts.
        done(CloudRestore::offerFor(copies, Data::userData.uid));
    });
}
