#include "engine/anim/AnimatorControllerLibrary.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {
bool isSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}
}  // namespace

AnimatorControllerLibrary& AnimatorControllerLibrary::shared() {
    static AnimatorControllerLibrary library(ORCHARD_ASSET_DIR);
    return library;
}

void AnimatorControllerLibrary::setAssetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    cache_.clear();
}

AnimatorControllerLibrary::Result AnimatorControllerLibrary::load(std::string_view resourcePath) {
    if (auto it = cache_.find(resourcePath); it != cache_.end()) return it->second;
    std::string file = std::string(resourcePath) + ".json";
    Result result;
    if (!isSafeResourcePath(resourcePath)) {
        result.errors.push_back(file + ": not a resource path (relative, no \"..\", \".\" or empty parts)");
        return result;  // not cached: it never touched the disk
    }
    std::ifstream in(root_ / file, std::ios::binary);
    if (!in) {
        result.errors.push_back(file + ": file not found under " + root_.string());
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        result = AnimatorController::parse(text.str(), file);
    }
    cache_.emplace(std::string(resourcePath), result);
    return result;
}

}  // namespace engine
