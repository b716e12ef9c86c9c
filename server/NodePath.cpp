/*
 * Splits and checks node paths, and decides what an account may do with one. accessFor compares
 * whole segments as parse returns them, so a path goes through parse first.
 */
#include "server/NodePath.h"

#include <algorithm>

namespace orchard_cloud {

bool NodePath::isSegment(std::string_view segment) {
    if (segment.empty() || segment.size() > kMaxSegmentLength) return false;
    return std::all_of(segment.begin(), segment.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

// Each segment is checked as it is cut. "a/b" gives two segments, while "", "/a", "a/" and "a//b"
// each contain an empty one and give nothing. A seventh segment is refused when it arrives.
std::optional<std::vector<std::string>> NodePath::parse(std::string_view path) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    for (;;) {
        std::size_t slash = path.find('/', start);
        std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (!isSegment(segment) || segments.size() == kMaxSegments) return std::nullopt;
        segments.emplace_back(segment);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return segments;
}

const std::vector<std::string>& NodePath::recordNames() {
    static const std::vector<std::string> names{"UserData", "GameData", "TaskData", "AdData", "SignData"};
    return names;
}

// For uid "u1", "UserData/u1" is Own and "AccountData/uid2pid/u1" is OwnBinding. Shapes not listed
// here fall through to Forbidden.
NodeAccess NodePath::accessFor(const std::vector<std::string>& segments, const std::string& uid) {
    const auto& records = recordNames();
    if (segments.size() == 2 && segments[1] == uid &&
        std::find(records.begin(), records.end(), segments[0]) != records.end())
        return NodeAccess::Own;
    if (segments.size() == 3 && segments[0] == "CountData" && segments[2] == uid) return NodeAccess::Own;
    if (segments.size() == 3 && segments[0] == "AccountData" && segments[1] == "uid2pid" &&
        segments[2] == uid)
        return NodeAccess::OwnBinding;
    return NodeAccess::Forbidden;
}

}  // namespace orchard_cloud
