/*
 * Builds node trees with their components from JSON templates and scene files. A LoadSession walks
 * the document, creates nodes, applies rects and lets components read their settings through an
 * EntryReader; node references are only queued on the way and bound by resolveRefs() once the tree
 * is complete. Errors are gathered rather than stopping at the first, and a single one fails the
 * load and removes the nodes it created. A good build through instantiate() is also recorded as a
 * prototype, which serves later copies while the parsed document stays the same. A scene is built
 * twice, first as a trial.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneReader.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplatePrototype.h"

namespace engine {

namespace {

using nlohmann::json;

/// One file being expanded: its name in errors and the node its paths are relative to.
struct FileContext {
    std::string label;  // "templates/Pre_Worker.json"
    WeakRef<Node> root;
};

/// Where an error is: the file and the node path inside that file.
struct Where {
    // A bare pointer: the FileContext must outlive this Where. It does, because the context sits
    // on the stack of the call that builds the file's whole subtree.
    const FileContext* file;
    std::string path;
    std::string prefix() const { return file->label + ": " + path + ": "; }
};

/// A node reference a component asked for; bound when the whole tree exists.
struct PendingRef {
    // Root of the file being expanded. The path is looked up from here, not from the owner's node.
    WeakRef<Node> base;
    WeakRef<Component> owner;
    std::string path;
    std::string where;  // error prefix
    std::string label;  // "Type.key"
    std::string key;
    // Exactly one of `single` and `many` is set. Both point at storage the component handed to the
    // reader, so they may be used only while `owner` is alive. For a list the vector and an index
    // are kept instead of an element's address, which a resize would leave dangling.
    WeakRef<Node>* single = nullptr;
    std::vector<WeakRef<Node>>* many = nullptr;
    std::size_t index = 0;
};

// A member set to null counts as absent, so callers test one pointer for both cases.
const json* member(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// Slots past the array's length keep what the caller put there, which is how optional trailing
// numbers get their defaults: with `out` preset to 1, 1, 1 and limits 2 to 3, [2, 4] gives 2, 4,
// 1. On false `out` may be partly overwritten, so callers must not use it then.
bool readNumbers(const json& value, std::size_t minCount, std::size_t maxCount, float* out) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) return false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

// Names are path segments: "a/b" could never be found again by a path.
bool validName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos;
}

// Used in messages and for matching overrides, so a missing or non-string type yields "?" instead
// of throwing.
std::string typeOf(const json& settings) {
    auto it = settings.find("type");
    return it != settings.end() && it->is_string() ? it->get<std::string>() : std::string("?");
}

class LoadSession;

/// The reader a component sees while it is loaded.
class EntryReader final : public SceneReader {
  public:
    EntryReader(const json& settings, LoadSession& session, const Where& where, WeakRef<Component> owner)
        : settings_(settings), session_(session), where_(where), owner_(std::move(owner)) {}

    const json& settings() const override { return settings_; }
    void error(const std::string& message) const override;
    void nodeRef(std::string_view key, WeakRef<Node>& out) const override;
    void nodeRefs(std::string_view key, std::vector<WeakRef<Node>>& out) const override;

    /// The members of the settings that the component never asked for, designer comments
    /// ("_..." and "//...") and "type" aside, in file order.
    std::vector<std::string> unreadKeys() const;

  protected:
    void noteRead(std::string_view key) const override {
        if (std::find(read_.begin(), read_.end(), key) == read_.end()) read_.emplace_back(key);
    }

  private:
    PendingRef pending(std::string_view key, std::string path) const;

    // The reader borrows its settings, session and position, so it must not outlive the
    // buildComponent() call that made it. What has to last longer, such as a pending reference,
    // copies its strings.
    const json& settings_;
    LoadSession& session_;
    const Where& where_;
    WeakRef<Component> owner_;
    mutable std::vector<std::string> read_;  // a handful per component: a flat list beats a set
};

/// The state of one load: errors so far, pending references and the template expansion stack.
class LoadSession {
  public:
    LoadSession(const ComponentRegistry& registry, Resources& resources,
                std::unordered_set<std::string>& warned)
        : registry_(registry), resources_(resources), warned_(warned) {}

    // Anything in here fails the load in the end, but the build goes on, so one run reports as
    // many problems as it can.
    std::vector<std::string> errors;
    // Filled by EntryReader during the build and emptied by resolveRefs().
    std::vector<PendingRef> refs;
    // Resource paths of the templates being expanded right now, outermost first; buildInstance()
    // looks here for cycles.
    std::vector<std::string> templateStack;

    /// Set to have the build written down as a prototype for later copies.
    TemplatePrototype* recording = nullptr;
    /// A reference to a node the loader did not make (one a component made while reading) cannot
    /// be replayed: such a template is always built from its file.
    bool recordingUsable = true;

    /// Notes a node the loader just made under `parent` (nullptr for the file's root).
    void recordNode(Node& node, const Node* parent) {
        if (!recording) return;
        // Nodes are named by their index in the recording, since the vector moves its elements as
        // it grows. The root gets 0, its first child 1, and a child of that one 2, so a parent
        // always has a lower index than its children.
        std::size_t index = recording->nodes.size();
        recording->nodes.push_back({.name = node.name(), .rect = node.rect()});
        recordedNodes_.emplace(&node, index);
        if (parent) {
            auto it = recordedNodes_.find(parent);
            if (it == recordedNodes_.end())
                recordingUsable = false;
            else
                recording->nodes[it->second].children.push_back(index);
        }
    }

    void error(const Where& where, const std::string& message) { errors.push_back(where.prefix() + message); }

    /// Checks a document's shape; the root entry or nullptr with the error recorded.
    const json* rootEntry(const json& document, const std::string& label) {
        const json* root = document.is_object() ? member(document, "root") : nullptr;
        if (!root || !root->is_object()) {
            errors.push_back(label + ": the file has no \"root\" object");
            return nullptr;
        }
        // Later code reads the root's "name" as a string without looking again, so this check has
        // to come first.
        const json* name = member(*root, "name");
        if (!name || !name->is_string() || !validName(name->get_ref<const std::string&>())) {
            errors.push_back(label + ": the root node must have a \"name\" string without \"/\"");
            return nullptr;
        }
        return root;
    }

    /// Builds `entry` (a plain node or an instance) as the last child of `parent`.
    void buildChild(const json& entry, Node& parent, const FileContext& file, const std::string& parentPath,
                    std::size_t index) {
        auto joined = [&parentPath](const std::string& name) {
            return parentPath.empty() ? name : parentPath + "/" + name;
        };
        // An entry without a usable name is located by its position among its siblings: the third
        // child of "Panel" is reported as "Panel/[2]".
        auto unnamed = [&] { return Where{&file, joined("[" + std::to_string(index) + "]")}; };
        if (!entry.is_object()) return error(unnamed(), "node must be an object");
        const json* name = member(entry, "name");
        if (name && !name->is_string()) return error(unnamed(), "name must be a string");
        if (name && !validName(name->get_ref<const std::string&>()))
            return error(unnamed(), "name must not be empty or contain \"/\"");
        // Tested before the name is required, because an instance may leave it out and take the
        // name of the template's root.
        if (member(entry, "instance")) {
            buildInstance(entry, parent, file, name ? joined(name->get<std::string>()) : unnamed().path);
            return;
        }
        if (!name) return error(unnamed(), "node must have a \"name\" string");
        Node& node = parent.createChild(name->get<std::string>());
        recordNode(node, &parent);
        fillNode(node, entry, Where{&file, joined(name->get<std::string>())});
    }

    /// Applies everything of a plain entry to an existing node (used for file roots too).
    void fillNode(Node& node, const json& entry, const Where& where, const json* rectOverride = nullptr,
                  const Where* overrideWhere = nullptr, const json* componentOverrides = nullptr) {
        // For an instance, `where` speaks of the template file and `overrideWhere` of the file
        // that places it, so an error can point at the file to edit. Components are read after the
        // node has its rect but before the file's children exist, which is why node references
        // have to wait for resolveRefs().
        warnUnknownMembers(entry, where, {"name", "active", "rect", "components", "children"});
        applyActive(node, entry, where);
        applyRect(node, member(entry, "rect"), where, rectOverride, overrideWhere);
        buildComponents(node, entry, where, componentOverrides, overrideWhere);
        if (const json* children = member(entry, "children")) {
            if (!children->is_array()) return error(where, "children must be an array");
            for (std::size_t i = 0; i < children->size(); ++i)
                buildChild((*children)[i], node, *where.file, where.path, i);
        }
    }

    /// Binds every pending node reference; a path that names no node is an error.
    void resolveRefs() {
        for (auto& ref : refs) {
            Node* base = ref.base.get();
            // If the component is gone, `single` and `many` dangle, so the owner is checked before
            // either is written through.
            if (!base || !ref.owner) continue;
            // An empty path means the file's root itself.
            Node* target = ref.path.empty() ? base : base->find(ref.path);
            if (!target) {
                errors.push_back(ref.where + ref.label + " names no node \"" + ref.path + "\"");
                continue;
            }
            if (ref.single) *ref.single = target->handle();
            // The component may have resized its list since the reader filled it, hence the bounds
            // check.
            if (ref.many && ref.index < ref.many->size()) (*ref.many)[ref.index] = target->handle();
            recordReference(ref, *target);
        }
        refs.clear();
    }

  private:
    void recordReference(const PendingRef& ref, const Node& target) {
        if (!recording) return;
        auto owner = recordedComponents_.find(ref.owner.get());
        auto node = recordedNodes_.find(&target);
        // Either end may be unknown to the recording, for example a target that a component
        // created itself. There is no index to write down then, so the whole recording is given up
        // while the current build goes on normally.
        if (owner == recordedComponents_.end() || node == recordedNodes_.end()) {
            recordingUsable = false;
            return;
        }
        auto [nodeIndex, componentIndex] = owner->second;
        TemplatePrototype::ComponentEntry& entry = recording->nodes[nodeIndex].components[componentIndex];
        entry.references.push_back({.key = ref.key,
                                    .many = ref.many != nullptr,
                                    .index = ref.index,
                                    .count = ref.many ? ref.many->size() : 0,
                                    .target = node->second});
        // The offset is measured from the start of the component and stored with the reference
        // just added, so the same member can be found in a clone. If no offset can be given, the
        // clone is dropped and the recorded settings remain.
        if (entry.pristine && !memberOffset(*ref.owner.get(), ref, entry.references.back().offset))
            entry.pristine.reset();  // a reference outside the object: copies read their settings
    }

    /// Where the member a reference binds lies in its component object; false when it is not
    /// inside the object a clone copies.
    static bool memberOffset(const Component& owner, const PendingRef& ref, std::size_t& offset) {
        // A dynamic_cast to void yields the start of the most derived object. The plain address of
        // the Component base could lie further in when the class has several bases, and offsets
        // would then be wrong.
        const auto object = reinterpret_cast<std::uintptr_t>(dynamic_cast<const void*>(&owner));
        const auto member = ref.single ? reinterpret_cast<std::uintptr_t>(ref.single)
                                       : reinterpret_cast<std::uintptr_t>(ref.many);
        const std::size_t size = ref.single ? sizeof(WeakRef<Node>) : sizeof(std::vector<WeakRef<Node>>);
        // The member must lie wholly inside the object. With the object at 1000, a clone size of
        // 96 and a member of 16 bytes, address 1080 passes with offset 80, since 1096 is the end,
        // while 1088 fails.
        if (member < object || member + size > object + owner.cloneSize()) return false;
        offset = static_cast<std::size_t>(member - object);
        return true;
    }

    void buildInstance(const json& entry, Node& parent, const FileContext& file, const std::string& path) {
        Where where{&file, path};
        const json* instance = member(entry, "instance");
        if (!instance->is_string()) return error(where, "instance must be a resource path string");
        std::string templatePath = instance->get<std::string>();
        if (!Resources::isSafePath(templatePath))
            return error(where,
                         "instance \"" + templatePath + "\" must be a relative resource path without \"..\"");
        // Only templates still being expanded count, so placing one twice side by side is fine.
        // With "A" and "B" on the stack, an instance of "A" reports "A -> B -> A". Without this
        // check the expansion would recurse without end.
        if (std::find(templateStack.begin(), templateStack.end(), templatePath) != templateStack.end()) {
            std::string cycle;
            auto first = std::find(templateStack.begin(), templateStack.end(), templatePath);
            for (auto it = first; it != templateStack.end(); ++it) cycle += *it + " -> ";
            return error(where, "instance cycle " + cycle + templatePath);
        }
        warnUnknownMembers(entry, where, {"instance", "name", "active", "rect", "components"});
        std::string loadError;
        auto document = resources_.json(templatePath, loadError);
        if (!document) {
            // This relies on the wording Resources::json() uses. A missing file is reported at the
            // place that asks for it; other load errors already name the template file and are
            // passed on as they are.
            if (loadError.ends_with("file not found"))
                return error(where, "instance \"" + templatePath + "\" not found");
            errors.push_back(loadError);
            return;
        }
        std::string label = templatePath + ".json";
        const json* root = rootEntry(*document, label);
        if (!root) return;
        const json* overrides = member(entry, "components");
        if (overrides && !overrides->is_array()) return error(where, "components must be an array");

        std::string rootName = (*root)["name"].get<std::string>();
        const json* name = member(entry, "name");
        // An instance name only renames the node. Paths in error messages from inside the template
        // still begin with the template's own root name, as that is what its file shows.
        Node& node = parent.createChild(name ? name->get<std::string>() : rootName);
        recordNode(node, &parent);
        // From here on node references are relative to the template's root, so a template works
        // the same wherever it is placed. The context has to stay alive until fillNode() returns,
        // because each Where below points at it.
        FileContext templateFile{label, node.handle()};
        templateStack.push_back(templatePath);
        fillNode(node, *root, Where{&templateFile, rootName}, member(entry, "rect"), &where, overrides);
        templateStack.pop_back();
        // The instance's flag comes after the template's own, so it wins. It is recorded in a
        // separate field, which lets a replay keep the two steps and their order.
        applyActive(node, entry, where, /*afterSubtree=*/true);
    }

    void warnUnknownMembers(const json& entry, const Where& where, std::initializer_list<const char*> known) {
        // An unknown member of a node only warns and the load can still succeed, unlike an unknown
        // component setting, which is an error.
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const std::string& key = it.key();
            if (key.starts_with("_") || key.starts_with("//")) continue;  // designer comments
            bool isKnown =
                std::any_of(known.begin(), known.end(), [&key](const char* k) { return key == k; });
            if (!isKnown) warnOnce(where.prefix() + "unknown member \"" + key + "\" ignored");
        }
    }

    void applyActive(Node& node, const json& entry, const Where& where, bool afterSubtree = false) {
        const json* active = member(entry, "active");
        if (!active) return;
        if (!active->is_boolean()) return error(where, "active must be true or false");
        node.setActive(active->get<bool>());
        if (TemplatePrototype::NodeEntry* recorded = recordedEntry(node))
            (afterSubtree ? recorded->instanceActive : recorded->active) = active->get<bool>();
    }

    // The pointer goes into a vector that recordNode() extends, so it must be used at once and not
    // kept across the creation of another node.
    TemplatePrototype::NodeEntry* recordedEntry(const Node& node) {
        if (!recording) return nullptr;
        auto it = recordedNodes_.find(&node);
        return it == recordedNodes_.end() ? nullptr : &recording->nodes[it->second];
    }

    /// A rect member from the instance entry when it gives one, else from the template's own rect.
    struct RectSource {
        const json* value = nullptr;
        const Where* where = nullptr;
    };

    void applyRect(Node& node, const json* rect, const Where& where, const json* override,
                   const Where* overrideWhere) {
        // A malformed rect is reported and then treated as absent, so the other one, if given, is
        // still checked and applied.
        if (rect && !rect->is_object()) {
            error(where, "rect must be an object");
            rect = nullptr;
        }
        if (override && !override->is_object()) {
            error(*overrideWhere, "rect must be an object");
            override = nullptr;
        }
        if (!rect && !override) return;
        static const std::array<const char*, 8> known = {"pos",   "anchoredPos", "anchorMin", "anchorMax",
                                                         "pivot", "size",        "rot",       "scale"};
        for (const json* object : {rect, override})
            if (object)
                for (auto it = object->begin(); it != object->end(); ++it)
                    if (std::find_if(known.begin(), known.end(),
                                     [&it](const char* k) { return it.key() == k; }) == known.end() &&
                        !it.key().starts_with("_"))
                        warnOnce((object == rect ? where : *overrideWhere).prefix() +
                                 "unknown member \"rect." + it.key() + "\" ignored");
        // The choice is made member by member: an instance that gives only "size" keeps the
        // template's anchors, pivot, rotation and scale. The source travels along with the value,
        // so a bad number is blamed on the file it came from.
        auto pick = [&](const char* key) -> RectSource {
            if (override)
                if (const json* v = member(*override, key)) return {v, overrideWhere};
            if (rect)
                if (const json* v = member(*rect, key)) return {v, &where};
            return {};
        };
        RectTransform& r = node.rect();
        auto vec2 = [&](const char* key, Vec2& out) {
            RectSource s = pick(key);
            if (!s.value) return;
            float n[2];
            if (readNumbers(*s.value, 2, 2, n))
                out = {n[0], n[1]};
            else
                error(*s.where, std::string("rect.") + key + " must be [x, y]");
        };
        vec2("anchorMin", r.anchorMin);
        vec2("anchorMax", r.anchorMax);
        vec2("pivot", r.pivot);
        vec2("size", r.sizeDelta);
        // A single number turns around z, and the x and y angles become 0; three numbers set all
        // of them.
        if (RectSource s = pick("rot"); s.value) {
            float n[3] = {0, 0, 0};
            if (s.value->is_number())
                r.eulerAngles = {0, 0, s.value->get<float>()};
            else if (readNumbers(*s.value, 3, 3, n))
                r.eulerAngles = {n[0], n[1], n[2]};
            else
                error(*s.where, "rect.rot must be a number or [x, y, z]");
        }
        if (RectSource s = pick("scale"); s.value) {
            // Preset to 1 so that [x, y] leaves the depth scale at 1.
            float n[3] = {1, 1, 1};
            if (readNumbers(*s.value, 2, 3, n))
                r.localScale = {n[0], n[1], n[2]};
            else
                error(*s.where, "rect.scale must be [x, y] or [x, y, z]");
        }
        // Recorded before the position is applied. The position is stored on its own, together
        // with whether it was local or anchored, so it can be applied by the same rule again.
        if (TemplatePrototype::NodeEntry* recorded = recordedEntry(node)) recorded->rect = node.rect();
        applyPosition(node, rect, where, override, overrideWhere);
    }

    // Position last: an anchored position depends on the anchors, pivot and size set above.
    void applyPosition(Node& node, const json* rect, const Where& where, const json* override,
                       const Where* overrideWhere) {
        // Returns whether the object speaks about position at all, not whether it was valid. A
        // faulty position in the instance therefore reports one error and does not fall back to
        // the template's.
        auto positionIn = [&](const json* object, const Where& w) -> bool {
            if (!object) return false;
            const json* pos = member(*object, "pos");
            const json* anchored = member(*object, "anchoredPos");
            if (pos && anchored) {
                error(w, "rect gives both pos and anchoredPos");
                return true;
            }
            // With only two numbers given, the node keeps the z it has now.
            float n[3] = {0, 0, node.rect().localPosition.z};
            if (pos) {
                if (readNumbers(*pos, 2, 3, n)) {
                    node.setLocalPosition(Vec3{n[0], n[1], n[2]});
                    if (TemplatePrototype::NodeEntry* recorded = recordedEntry(node)) {
                        recorded->position = TemplatePrototype::Position::Local;
                        recorded->localPosition = Vec3{n[0], n[1], n[2]};
                    }
                } else
                    error(w, "rect.pos must be [x, y] or [x, y, z]");
                return true;
            }
            if (anchored) {
                if (readNumbers(*anchored, 2, 2, n)) {
                    node.setAnchoredPosition({n[0], n[1]});
                    if (TemplatePrototype::NodeEntry* recorded = recordedEntry(node)) {
                        recorded->position = TemplatePrototype::Position::Anchored;
                        recorded->anchoredPosition = {n[0], n[1]};
                    }
                } else
                    error(w, "rect.anchoredPos must be [x, y]");
                return true;
            }
            return false;
        };
        // Position is overridden as a whole: an "anchoredPos" in the instance replaces a "pos" in
        // the template, though the two keys differ. A plain node has no `overrideWhere`, so
        // `where` stands in to avoid dereferencing null.
        if (!positionIn(override, overrideWhere ? *overrideWhere : where)) positionIn(rect, where);
    }

    void buildComponents(Node& node, const json& entry, const Where& where, const json* overrides,
                         const Where* overrideWhere) {
        // One flag per override entry, set once it has been matched or already reported; what is
        // still unset at the end matched nothing.
        std::vector<bool> overrideUsed(overrides ? overrides->size() : 0, false);
        if (overrides)
            for (std::size_t i = 0; i < overrides->size(); ++i)
                if (!(*overrides)[i].is_object() || !(*overrides)[i].contains("type") ||
                    !(*overrides)[i]["type"].is_string()) {
                    error(*overrideWhere,
                          "component override " + std::to_string(i) + " must have a \"type\" string");
                    // Marked as used so the closing loop does not report the same entry a second
                    // time.
                    overrideUsed[i] = true;
                }
        if (const json* components = member(entry, "components")) {
            if (!components->is_array()) {
                error(where, "components must be an array");
            } else {
                for (std::size_t i = 0; i < components->size(); ++i) {
                    const json& settings = (*components)[i];
                    const json* override = takeOverride(settings, overrides, overrideUsed);
                    if (override) {
                        // The merge works on a copy, because the parsed document is shared through
                        // the cache. It replaces whole top-level values: {"a": 1, "b": [2, 3]}
                        // overridden by {"b": [4]} gives {"a": 1, "b": [4]}.
                        json merged = settings;
                        for (auto it = override->begin(); it != override->end(); ++it)
                            merged[it.key()] = it.value();
                        buildComponent(node, merged, where, i, override, overrideWhere);
                    } else {
                        buildComponent(node, settings, where, i);
                    }
                }
            }
        }
        // An override can only change a component the template has; it never adds one. This also
        // catches every override when the template has no components.
        for (std::size_t i = 0; i < overrideUsed.size(); ++i)
            if (!overrideUsed[i])
                error(*overrideWhere,
                      "the instance has no " + typeOf((*overrides)[i]) + " component to override");
    }

    // Pairs by type and order: with two Image overrides, the first goes to the template's first
    // Image and the second to its second. Each override is handed out once.
    const json* takeOverride(const json& settings, const json* overrides, std::vector<bool>& used) {
        if (!overrides || !settings.is_object()) return nullptr;
        std::string type = typeOf(settings);
        for (std::size_t i = 0; i < overrides->size(); ++i)
            if (!used[i] && typeOf((*overrides)[i]) == type) {
                used[i] = true;
                return &(*overrides)[i];
            }
        return nullptr;
    }

    void buildComponent(Node& node, const json& settings, const Where& where, std::size_t index,
                        const json* override = nullptr, const Where* overrideWhere = nullptr) {
        if (!settings.is_object())
            return error(where, "component " + std::to_string(index) + " must be an object");
        const json* type = member(settings, "type");
        if (!type || !type->is_string())
            return error(where, "component " + std::to_string(index) + " must have a \"type\" string");
        const std::string& typeName = type->get_ref<const std::string&>();
        std::unique_ptr<Component> made = registry_.create(typeName);
        if (!made) return error(where, "unknown component type \"" + typeName + "\"");
        // Attached before it reads, so the component already belongs to its node and the handle
        // given to the reader refers to it in place.
        Component& component = node.attach(std::move(made));
        if (TemplatePrototype::NodeEntry* recorded = recordedEntry(node)) {
            // The index is taken before the push below, so it is exactly the slot the new entry
            // gets. Both steps must stay together and in this order.
            recordedComponents_.emplace(&component,
                                        std::pair{recordedNodes_.at(&node), recorded->components.size()});
            recorded->components.push_back({.type = typeName, .settings = settings});
        }
        EntryReader reader(settings, *this, where, component.handle());
        try {
            component.read(reader);
        } catch (const std::exception& e) {
            // Leaves before the check for unread keys: a reader that stopped halfway would make
            // its remaining settings look unknown.
            return error(where, typeName + " could not read its settings: " + e.what());
        }
        // The clone is taken after read() and before resolveRefs(), so it is made before any
        // queued reference is bound to a node of this particular copy. Those references are
        // recorded separately and have to be bound anew in each copy.
        if (recording) {
            auto at = recordedComponents_.find(&component);
            if (at != recordedComponents_.end())
                recording->nodes[at->second.first].components[at->second.second].pristine =
                    std::shared_ptr<const Component>(component.cloneSettings());
        }
        // A misspelt or stale setting would otherwise be silently ignored.
        for (const std::string& key : reader.unreadKeys()) {
            // A key the instance supplied is blamed on the file that places it, even when the
            // template has the same key; the rest are blamed on the template.
            bool fromOverride = override && override->contains(key);
            error(fromOverride ? *overrideWhere : where, "unknown setting \"" + typeName + "." + key + "\"");
        }
    }

    /// Warns once per file and place, not on every copy of a pooled template.
    void warnOnce(const std::string& line) {
        if (warned_.insert(line).second) Log::warning(line);
    }

    const ComponentRegistry& registry_;
    Resources& resources_;
    // Belongs to the SceneLoader and outlives this session, so a warning is not repeated by later
    // loads or by the second build of a scene.
    std::unordered_set<std::string>& warned_;
    // Where each node and component made while recording sits in the prototype.
    std::unordered_map<const Node*, std::size_t> recordedNodes_;
    // Index of the node in the prototype, then index of the component within that node.
    std::unordered_map<const Component*, std::pair<std::size_t, std::size_t>> recordedComponents_;
};

void EntryReader::error(const std::string& message) const {
    session_.error(where_, message);
}

std::vector<std::string> EntryReader::unreadKeys() const {
    std::vector<std::string> unread;
    for (auto it = settings_.begin(); it != settings_.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type" || key.starts_with("_") || key.starts_with("//")) continue;
        if (std::find(read_.begin(), read_.end(), key) == read_.end()) unread.push_back(key);
    }
    return unread;
}

PendingRef EntryReader::pending(std::string_view key, std::string path) const {
    PendingRef ref;
    // For a component in an instance this is the template's root, also when the path came from an
    // override. Such a path must therefore name a node inside the template.
    ref.base = where_.file->root;
    ref.owner = owner_;
    ref.path = std::move(path);
    ref.where = where_.prefix();
    ref.label = typeOf(settings_) + "." + std::string(key);
    ref.key = std::string(key);
    return ref;
}

void EntryReader::nodeRef(std::string_view key, WeakRef<Node>& out) const {
    // Noted before any check, so a value of the wrong type is not reported again as an unknown
    // setting.
    noteRead(key);
    // Cleared first, so an absent, null or invalid setting leaves an empty reference rather than
    // an earlier one.
    out.reset();
    auto it = settings_.find(key);
    if (it == settings_.end() || it->is_null()) return;
    if (!it->is_string())
        return error(typeOf(settings_) + "." + std::string(key) + " must be a node path string");
    PendingRef ref = pending(key, it->get<std::string>());
    ref.single = &out;
    session_.refs.push_back(std::move(ref));
}

void EntryReader::nodeRefs(std::string_view key, std::vector<WeakRef<Node>>& out) const {
    noteRead(key);
    out.clear();
    auto it = settings_.find(key);
    if (it == settings_.end() || it->is_null()) return;
    bool ok =
        it->is_array() && std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_string(); });
    if (!ok)
        return error(typeOf(settings_) + "." + std::string(key) + " must be an array of node path strings");
    // Sized up front with empty references, so each one has its slot before it is bound and the
    // list keeps the file's order.
    out.resize(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
        PendingRef ref = pending(key, (*it)[i].get<std::string>());
        ref.many = &out;
        ref.index = i;
        session_.refs.push_back(std::move(ref));
    }
}

// Text that does not come from a file goes past the Resources cache and is parsed on each call.
// The message is trimmed as Resources::json() does it, so both kinds of source report malformed
// JSON alike.
std::shared_ptr<const json> parseText(std::string_view text, const std::string& label,
                                      std::vector<std::string>& errors) {
    try {
        return std::make_shared<const json>(json::parse(text, nullptr, true, /*ignore_comments=*/true));
    } catch (const json::exception& e) {
        std::string what = e.what();
        auto close = what.find("] ");
        errors.push_back(label +
                         ": malformed JSON: " + (close == std::string::npos ? what : what.substr(close + 2)));
        return nullptr;
    }
}

LoadResult failed(std::vector<std::string> errors) {
    // A broken template placed several times reports its problem once.
    std::vector<std::string> unique;
    // Keeps the first of equal lines and their order. Lines from a template begin with the
    // template's own file and path, which is why repeated placements give identical text.
    for (auto& line : errors)
        if (std::find(unique.begin(), unique.end(), line) == unique.end()) unique.push_back(std::move(line));
    errors = std::move(unique);
    for (auto& line : errors) Log::error(line);
    return LoadResult{nullptr, std::move(errors)};
}

}  // namespace

SceneLoader::SceneLoader(ComponentRegistry& registry, Resources& resources)
    : registry_(registry), resources_(resources) {}

LoadResult SceneLoader::instantiate(std::string_view templatePath, Node& parent) {
    std::string error;
    auto document = resources_.json(templatePath, error);
    if (!document) return failed({error});
    std::string path(templatePath);
    // A stored prototype is valid only for the very document it was recorded from. The cache entry
    // holds on to that document, so a new one cannot turn up at the same address and be mistaken
    // for it. Templates nested inside need no comparison of their own, because Resources drops all
    // its documents together.
    if (auto it = prototypes_.find(path); it != prototypes_.end()) {
        // The resources hand out the same parsed document until their folder changes.
        if (it->second.document == document) return it->second.prototype->instantiate(registry_, parent);
        prototypes_.erase(it);
    }
    auto prototype = std::make_shared<TemplatePrototype>();
    prototype->fileLabel = path + ".json";
    LoadResult result = instantiateDocument(*document, prototype->fileLabel, path, parent, prototype.get());
    // An empty node list means the recording was given up, and then each call builds from the
    // document again. Failed builds are not stored either. `path` is moved from only here, after
    // the build has used it.
    if (result.ok() && !prototype->nodes.empty())
        prototypes_.emplace(std::move(path), CachedPrototype{std::move(document), std::move(prototype)});
    return result;
}

LoadResult SceneLoader::instantiateText(std::string_view jsonText, std::string_view label, Node& parent) {
    std::vector<std::string> errors;
    auto document = parseText(jsonText, std::string(label), errors);
    if (!document) return failed(std::move(errors));
    // The empty resource path means there is nothing to put on the template stack, since no
    // instance could name this text.
    return instantiateDocument(*document, std::string(label), "", parent);
}

LoadResult SceneLoader::instantiateDocument(const json& document, const std::string& fileLabel,
                                            const std::string& resourcePath, Node& parent,
                                            TemplatePrototype* record) {
    LoadSession session(registry_, resources_, warned_);
    session.recording = record;
    const json* root = session.rootEntry(document, fileLabel);
    if (!root) return failed(std::move(session.errors));
    Scene& scene = parent.scene();
    // Opened outside the try block so that it still covers the removal of a failed tree below.
    Scene::ConstructionScope scope(scene);
    Node* built = nullptr;
    try {
        // The template counts as being expanded from the start, so one that places itself is
        // caught at its first instance.
        if (!resourcePath.empty()) session.templateStack.push_back(resourcePath);
        std::string rootName = (*root)["name"].get<std::string>();
        built = &parent.createChild(rootName);
        session.recordNode(*built, nullptr);
        FileContext file{fileLabel, built->handle()};
        session.fillNode(*built, *root, Where{&file, rootName});
        session.resolveRefs();
    } catch (const std::exception& e) {
        session.errors.push_back(fileLabel + ": loading failed: " + e.what());
    }
    // Clearing the nodes is how instantiate() learns that this recording must not be stored.
    if (record && !session.recordingUsable) record->nodes.clear();
    if (session.errors.empty()) return LoadResult{built, {}};
    // `built` is still null when something threw before the root node existed.
    if (built) scene.destroyImmediately(*built);
    return failed(std::move(session.errors));
}

LoadResult SceneLoader::loadScene(Scene& scene, std::string_view scenePath) {
    std::string error;
    auto document = resources_.json(scenePath, error);
    if (!document) return failed({error});
    std::string path(scenePath);
    return loadSceneDocument(scene, *document, path + ".json", path);
}

LoadResult SceneLoader::loadSceneText(Scene& scene, std::string_view jsonText, std::string_view label) {
    std::vector<std::string> errors;
    auto document = parseText(jsonText, std::string(label), errors);
    if (!document) return failed(std::move(errors));
    return loadSceneDocument(scene, *document, std::string(label), "");
}

LoadResult SceneLoader::loadSceneDocument(Scene& scene, const json& document, const std::string& fileLabel,
                                          const std::string& resourcePath) {
    // The scene root already exists and components cannot be taken off a node again, so the file
    // is first built and checked in a scratch node; only a clean file is then built for real.
    // One construction scope over both builds: nothing of the trial ever awakes.
    Scene::ConstructionScope scope(scene);
    {
        // The trial's errors were already logged by failed(), so its result is returned as it is
        // and the scene has not been altered by the file.
        LoadResult trial = instantiateDocument(document, fileLabel, resourcePath, scene.root());
        if (!trial.ok()) return trial;
        // Removed before the real build, or the scene would hold the tree twice and the child
        // count below would include the trial.
        scene.destroyImmediately(*trial.root);
    }
    // A fresh session, because the first one's references and template stack belonged to the
    // trial.
    LoadSession session(registry_, resources_, warned_);
    const json* root = session.rootEntry(document, fileLabel);
    if (!root) return failed(std::move(session.errors));
    // The root may already have children from elsewhere. New ones are appended, so this count
    // separates the two groups.
    std::size_t childrenBefore = scene.root().childCount();
    try {
        if (!resourcePath.empty()) session.templateStack.push_back(resourcePath);
        FileContext file{fileLabel, scene.root().handle()};
        // The file's root entry is applied to the existing scene root: its active flag, rect,
        // components and children take effect, while its name serves only for error messages.
        session.fillNode(scene.root(), *root, Where{&file, (*root)["name"].get<std::string>()});
        session.resolveRefs();
    } catch (const std::exception& e) {
        session.errors.push_back(fileLabel + ": loading failed: " + e.what());
    }
    if (session.errors.empty()) return LoadResult{&scene.root(), {}};
    // Removes from the end, which takes away just the children this build added and leaves the
    // earlier ones alone.
    while (scene.root().childCount() > childrenBefore)
        scene.destroyImmediately(*scene.root().child(scene.root().childCount() - 1));
    return failed(std::move(session.errors));
}

}  // namespace engine
