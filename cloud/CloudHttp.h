#pragma once

#include <string>
#include <string_view>

#include "engine/platform/HttpClient.h"

/// Small helpers shared by the clients of the game's server.
namespace cloudhttp {

/// A JSON request to `base + path` with the given body.
engine::HttpCall jsonCall(engine::HttpCall::Method method, const std::string& url, std::string body);
void addBearer(engine::HttpCall& call, const std::string& token);
/// The server's error message ("error.message"), else a short text naming the status or the
/// transport failure.
std::string errorText(const engine::HttpAnswer& answer);
/// `base` without trailing slashes.
std::string trimBase(std::string_view base);

}  // namespace cloudhttp
