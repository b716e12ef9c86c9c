// What arrives over the network: the statistics envelope and its payloads on the game's side; node
// paths, request bodies and tokens on the server's side. Any bytes are read or refused.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "cloud/ExtHttpRequest.h"
#include "cloud/RequestRet.h"
#include "server/JsonCheck.h"
#include "server/NodePath.h"
#include "server/TokenSigner.h"

namespace {

void envelope(std::string_view text) {
    RequestRet ret;
    std::string error;
    if (!fromJson(text, ret, error)) return;
    (void)ExtHttpRequest::Parse<ServerTm>(ret);
}

void nodePath(std::string_view text) {
    auto segments = orchard_cloud::NodePath::parse(text);
    if (!segments) return;
    if (segments->empty() || segments->size() > orchard_cloud::NodePath::kMaxSegments)
        fuzz::fail("a path with a wrong number of segments passed");
    for (const std::string& segment : *segments) {
        if (!orchard_cloud::NodePath::isSegment(segment)) fuzz::fail("a path passed with a bad segment");
        if (segment == "." || segment == "..") fuzz::fail("a path passed with a dot segment");
    }
    (void)orchard_cloud::NodePath::accessFor(*segments, "uid-1");
}

// A forged token is refused; one the server signed is accepted as it was signed, never as another
// subject's. (Subjects are the server's own ids: never empty, never holding the payload's '|'.)
void token(std::string_view text) {
    using namespace orchard_cloud;
    static const TokenSigner signer(TokenSigner::Key{7});
    if (signer.verify(std::string(text), TokenKind::Id, 0) == TokenCheck::Valid)
        fuzz::fail("a token the server never signed was accepted");
    const TokenClaims claims{TokenKind::Id, std::string(text), 1000};
    TokenClaims read;
    const TokenCheck check = signer.verify(signer.sign(claims), TokenKind::Id, 0, &read);
    if (check == TokenCheck::Valid && read.subject != claims.subject)
        fuzz::fail("a signed token verified as another subject");
    const bool ownId = !text.empty() && text.find('|') == std::string_view::npos;
    if (ownId && check != TokenCheck::Valid) fuzz::fail("a signed token did not verify");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0:
            envelope(text);
            break;
        case 1:
            nodePath(text);
            break;
        case 2:
            (void)orchard_cloud::isValidJson(text);
            break;
        default:
            token(text);
            break;
    }
    return 0;
}
