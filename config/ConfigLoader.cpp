// Loading the configuration document: parse, scan the text for duplicate keys and negative amounts,
// map every member to its field, check that the rows and everything they name are there.
// Every problem is collected; nothing throws out of here.
#include <fstream>
#include <sstream>
#include <string>

#include "config/Config.h"
#include "config/ConfigCheck.h"
#include "config/ConfigReaders.h"
#include "config/ConfigReferences.h"
#include "config/DocumentScan.h"
#include "config/JsonRecordReader.h"
#include "engine/platform/Log.h"

namespace {

constexpr std::string_view kShippedDocument = "config/config.json";

std::string parseErrorText(const nlohmann::json::parse_error& e) {
    // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." → from "parse error".
    std::string what = e.what();
    auto start = what.find("] ");
    return start == std::string::npos ? what : what.substr(start + 2);
}

Config::LoadResult failure(std::vector<std::string> errors) {
    Config::LoadResult result;
    result.errors = std::move(errors);
    return result;
}

// A relative path of plain folder names: no "..", no root, no empty or "." parts.
bool isSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// Tables without which nothing works and which no row check would miss: without `Const` nothing
// earns.
std::vector<std::string> missingTables(const nlohmann::json& document, const std::string& documentName) {
    std::vector<std::string> errors;
    for (const char* table : {"Const"})
        if (!document.contains(table)) errors.push_back(documentName + ": $: no \"" + table + "\" member");
    return errors;
}

}  // namespace

Config::LoadResult Config::loadText(std::string_view text, std::string_view name, Completeness completeness) {
    const std::string documentName(name);
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        return failure({documentName + ": $: malformed JSON: " + parseErrorText(e)});
    } catch (const std::exception& e) {
        return failure({documentName + ": $: unreadable: " + e.what()});
    }

    if (std::vector<std::string> problems = DocumentScan::problems(text, documentName); !problems.empty())
        return failure(std::move(problems));
    const bool required = completeness != Completeness::NotChecked;

    try {
        JsonRecordReader reader(documentName);
        auto root = std::make_unique<ConfigRoot>();
        reader.read(document, "$", *root);
        std::vector<std::string> errors = reader.takeErrors();
        // Completeness is only judged on a document whose members all had the right types.
        if (errors.empty() && required) errors = missingTables(document, documentName);
        if (errors.empty() && required) errors = ConfigCheck::missingRows(*root, documentName);
        if (errors.empty() && required) errors = ConfigReferences::problems(*root, documentName);
        if (errors.empty() && completeness == Completeness::Required)
            errors = ConfigReferences::textProblems(*root, documentName);
        if (!errors.empty()) return failure(std::move(errors));
        LoadResult result;
        result.root = std::move(root);
        return result;
    } catch (const std::exception& e) {
        return failure({documentName + ": $: " + e.what()});
    }
}

Config::LoadResult Config::loadFile(const std::string& path, Completeness completeness) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return failure({path + ": cannot be opened"});
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return failure({path + ": cannot be read"});
    return loadText(text.str(), path, completeness);
}

Config::LoadResult Config::loadAsset(std::string_view relativePath, std::string_view assetDir) {
    if (!isSafeRelativePath(relativePath))
        return failure({std::string(relativePath) + ": not a plain path below the asset folder"});
    std::string folder = assetDir.empty() ? std::string(ORCHARD_ASSET_DIR) : std::string(assetDir);
    LoadResult result = loadFile(folder + "/" + std::string(relativePath));
    // Name the document as the asset it is, not by the machine's absolute folder.
    const std::string absolute = folder + "/";
    for (std::string& error : result.errors)
        if (error.rfind(absolute, 0) == 0) error.erase(0, absolute.size());
    return result;
}

bool Config::init(std::string_view assetDir) {
    LoadResult result = loadAsset(kShippedDocument, assetDir);
    if (!result.ok()) {
        for (const std::string& error : result.errors) engine::Log::error(error);
        return false;
    }
    publish(std::move(result.root));
    return true;
}
