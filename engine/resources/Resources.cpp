/*
 * Turns resource paths into parsed JSON documents and picture file names below one asset folder.
 * JSON and picture lookups keep separate caches keyed by the path text, and a path has to pass
 * isSafePath() before it is joined to the folder. A failed JSON load is not cached, so the next
 * call tries the disk again, while a missing picture is remembered as an empty string until
 * clearCache().
 */
#include "engine/resources/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// The error_code overload reports a missing or unreadable path as false instead of throwing; a
// folder of that name is false too.
bool fileExists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest is what a designer needs.
std::string shortParseMessage(const char* what) {
    std::string_view text(what);
    auto close = text.find("] ");
    return std::string(close == std::string_view::npos ? text : text.substr(close + 2));
}

}  // namespace

Resources::Resources(std::filesystem::path assetRoot) : root_(std::move(assetRoot)) {}

void Resources::setAssetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    // Cache keys are relative to the root, so entries of the old folder would otherwise answer for
    // the new one.
    clearCache();
}

void Resources::clearCache() {
    jsonCache_.clear();
    pictureCache_.clear();
    warnedMissing_.clear();
}

bool Resources::isSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    while (true) {
        auto slash = path.find('/');
        // For "a/b" the first pass checks "a" and the second "b", where `slash` is npos and substr
        // takes the whole rest. A trailing slash, as in "a/", leaves an empty last segment and is
        // refused.
        std::string_view segment = path.substr(0, slash);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(slash + 1);
    }
}

std::shared_ptr<const nlohmann::json> Resources::json(std::string_view resourcePath, std::string& error) {
    std::string key(resourcePath);
    // Only a path that passed isSafePath() and parsed gets into the cache, so a hit needs no
    // further check.
    if (auto it = jsonCache_.find(key); it != jsonCache_.end()) return it->second;
    std::string label = key + ".json";
    if (!isSafePath(resourcePath)) {
        error = label + ": resource path must be relative, without \"..\"";
        return nullptr;
    }
    std::ifstream in(root_ / label, std::ios::binary);
    // On some platforms a stream opens a folder without complaint, so a regular file is asked for
    // as well.
    if (!in || !fileExists(root_ / label)) {
        error = label + ": file not found";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        // Comments are allowed so designers can annotate scene files.
        auto parsed = std::make_shared<const nlohmann::json>(
            nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true));
        jsonCache_.emplace(std::move(key), parsed);
        return parsed;
    } catch (const nlohmann::json::exception& e) {
        error = label + ": malformed JSON: " + shortParseMessage(e.what());
        return nullptr;
    }
}

bool Resources::hasJson(std::string_view resourcePath) {
    if (jsonCache_.count(std::string(resourcePath))) return true;
    return isSafePath(resourcePath) && fileExists(root_ / (std::string(resourcePath) + ".json"));
}

const std::string& Resources::resolvePicture(std::string_view spritePath) {
    std::string key(spritePath);
    if (auto it = pictureCache_.find(key); it != pictureCache_.end()) return it->second;
    std::string found;
    if (isSafePath(spritePath)) {
        for (const char* extension : {".svg", ".png"}) {
            auto candidate = root_ / "images" / (key + extension);
            if (fileExists(candidate)) {
                found = candidate.string();
                break;
            }
        }
    }
    // An unordered_map keeps its elements in place when it grows, so the returned reference holds
    // until clearCache().
    return pictureCache_.emplace(std::move(key), std::move(found)).first->second;
}

bool Resources::hasPicture(std::string_view spritePath) {
    return !resolvePicture(spritePath).empty();
}

std::string Resources::picturePath(std::string_view spritePath) {
    const std::string& found = resolvePicture(spritePath);
    if (!found.empty()) return found;
    if (warnedMissing_.emplace(spritePath).second) Log::warning("缺少编号资源: " + std::string(spritePath));
    return missPicturePath();
}

std::string Resources::missPicturePath() const {
    return (root_ / "images" / "miss.svg").string();
}

}  // namespace engine
