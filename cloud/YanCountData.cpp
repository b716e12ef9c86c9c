/*
 * Reports the use of an in-game aid, with its level, to the counting endpoint. Each public method
 * only names its event type; post adds the uid, waits for an id token and sends the form. An event
 * that cannot be sent is dropped, not queued.
 */
#include "cloud/YanCountData.h"

#include <string>

#include "cloud/CloudEndpoint.h"
#include "cloud/Database.h"
#include "cloud/HttpRequest.h"
#include "engine/platform/Log.h"

void YanCountData::adRemoveUse(int level) {
    post("adRemoveUse", level);
}

void YanCountData::adBackUse(int level) {
    post("adBackUse", level);
}

void YanCountData::adResetUse(int level) {
    post("adResetUse", level);
}

void YanCountData::post(const char* type, int level) {
    Database* database = Database::current();
    if (!database || database->uid().empty() || CloudEndpoint::base.empty() || !CloudEndpoint::idToken)
        return;
    HttpRequest::ArgList fields = {
        {"uid", database->uid()}, {"type", type}, {"level", std::to_string(level)}};
    const std::string url = CloudEndpoint::base + "/countYang";
    // The server takes events only from the account they name.
    CloudEndpoint::idToken([url, fields = std::move(fields)](const std::optional<std::string>& token) {
        if (!token) return;
        HttpRequest::instance()->post(url, fields, [](const RequestRet& ret) { engine::Log::info(ret.data); },
                                      {{"Authorization", "Bearer " + *token}});
    });
}
