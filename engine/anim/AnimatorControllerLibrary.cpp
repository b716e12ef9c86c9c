/*
 * Turns a resource path into a parsed controller or a list of errors, answering from a cache tied
 * to the current asset root before going to the disk.
 */
#include "engine/anim/AnimatorControllerLibrary.h"

#include <fstream>
#include <sstream>

#include "engine/resources/Resources.h"

namespace engine {

const std::filesystem::path& AnimatorControllerLibrary::assetRoot() const {
    return resources_.assetRoot();
}

AnimatorControllerLibrary::Result AnimatorControllerLibrary::load(std::string_view resourcePath) {
    // Checked before the lookup, so a result read under an old root is never returned for a new
    // one.
    if (cachedRoot_ != resources_.assetRoot()) {
        cache_.clear();
        cachedRoot_ = resources_.assetRoot();
    }
    if (auto it = cache_.find(resourcePath); it != cache_.end()) return it->second;
    std::string file = std::string(resourcePath) + ".json";
    Result result;
    if (!Resources::isSafePath(resourcePath)) {
        result.errors.push_back(file + ": not a resource path (relative, no \"..\", \".\" or empty parts)");
        return result;  // not cached: it never touched the disk
    }
    std::ifstream in(cachedRoot_ / file, std::ios::binary);
    if (!in) {
        result.errors.push_back(file + ": file not found under " + cachedRoot_.string());
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        result = AnimatorController::parse(text.str(), file);
    }
    // A missing or faulty file is remembered as well: correcting it on disk shows only after
    // clear() or a change of root.
    cache_.emplace(std::string(resourcePath), result);
    return result;
}

}  // namespace engine
