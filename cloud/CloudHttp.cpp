/*
 * Builds JSON requests and bearer headers for the server's clients, and reduces a failed answer to
 * one text.
 */
#include "cloud/CloudHttp.h"

#include <nlohmann/json.hpp>

namespace cloudhttp {

engine::HttpCall jsonCall(engine::HttpCall::Method method, const std::string& url, std::string body) {
    engine::HttpCall call;
    call.method = method;
    call.url = url;
    call.body = std::move(body);
    if (method != engine::HttpCall::Method::Get)
        call.headers.emplace_back("Content-Type", "application/json");
    return call;
}

void addBearer(engine::HttpCall& call, const std::string& token) {
    call.headers.emplace_back("Authorization", "Bearer " + token);
}

std::string errorText(const engine::HttpAnswer& answer) {
    // Status 0 is taken as no HTTP answer at all, so the body is not looked at.
    if (answer.status == 0) return answer.error.empty() ? std::string("no answer") : answer.error;
    // Parsing without exceptions gives a discarded value for a body that is not JSON, such as a
    // proxy's HTML page. That value is not an object, so a 502 of that kind ends as "HTTP 502".
    nlohmann::json doc = nlohmann::json::parse(answer.body, nullptr, false);
    if (doc.is_object() && doc.contains("error") && doc["error"].is_object()) {
        const nlohmann::json& error = doc["error"];
        if (error.contains("message") && error["message"].is_string())
            return error["message"].get<std::string>();
        if (error.contains("code") && error["code"].is_string()) return error["code"].get<std::string>();
    }
    return "HTTP " + std::to_string(answer.status);
}

std::string trimBase(std::string_view base) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    return std::string(base);
}

}  // namespace cloudhttp
