#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orchard_cloud {

/// What a signed-in account may do with a node.
enum class NodeAccess {
    Forbidden,
    Own,         // a record node of the account's own uid
    OwnBinding,  // "AccountData/uid2pid/<uid>": also needs proof of the player account
};

/// Node paths of the JSON database: 1 to 6 segments joined by "/", each [A-Za-z0-9_-]{1,128}.
/// No dots, escapes, empty segments or control bytes can get through, so a path is also a safe key.
class NodePath {
  public:
    static constexpr std::size_t kMaxSegments = 6;
    static constexpr std::size_t kMaxSegmentLength = 128;

    /// The segments of a valid path; nothing for anything else.
    static std::optional<std::vector<std::string>> parse(std::string_view path);
    static bool isSegment(std::string_view segment);

    /// The record nodes an account owns: <Record>/<uid>, CountData/<day>/<uid>, AccountData/uid2pid/<uid>.
    static NodeAccess accessFor(const std::vector<std::string>& segments, const std::string& uid);

    /// The per-uid records that a restore reads back, in reply order.
    static const std::vector<std::string>& recordNames();
};

}  // namespace orchard_cloud
