/*
 * Builds trees of game objects from JSON, for templates and scenes alike. A template is built when
 * first asked for and then held under its name, to be copied into other trees or pointed at by
 * fields. A scene is a list of roots, built in one or two passes so that some can wait until after
 * the first frame, and then handed over with their hooks held back until the whole batch has
 * joined. In both cases a builder makes the objects and components first and fills the fields
 * afterwards, while the JSON is still alive. A template nested in another file comes back through
 * the same lookup, where the set of names being loaded stops endless nesting.
 */
#include "engine/assets/TemplateLibrary.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/RootFieldScan.h"
#include "engine/loop/EngineContext.h"
#include "engine/scene/FindByPath.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TreeCopier.h"

namespace Engine {

TemplateLibrary& TemplateLibrary::Current() {
    return EngineContext::Current().Required(EngineContext::Current().templates, "template library");
}

bool TemplateLibrary::HasCurrent() {
    return EngineContext::Exists() && EngineContext::Current().templates != nullptr;
}

using nlohmann::json;

namespace {
// Any other key is an error, so a misspelt one is reported instead of ignored. A new key has to be
// added here as well as read by the builder.
const std::set<std::string> kObjectKeys = {"name",  "active",     "position", "rotation",
                                           "scale", "components", "children", "template"};
/// On a scene's root only: the first screen does without it.
constexpr const char* kAfterFirstFrame = "afterFirstFrame";
}  // namespace

/// Builds the objects of one file: first every object and component, then their fields, so that a
/// reference may name any object of the file.
class TemplateLibrary::FileBuilder final : public ReferenceResolver {
public:
    FileBuilder(TemplateLibrary& library, std::string fileName, bool isScene)
        : _library(library), _fileName(std::move(fileName)), _isScene(isScene) {}

    // Works depth first; an empty parentPath marks a root. The returned tree has its components,
    // but the fields this file gives them are not read until ReadFields, and `node` has to stay
    // alive and in place until then.
    std::unique_ptr<GameObject> BuildObject(const json& node, const std::string& parentPath) {
        if (!node.is_object())
            Fail(parentPath, "an object must be a JSON object");
        // Does not fail yet on a name of another kind, because the path that an error message
        // shows is made from this name.
        std::string name =
            node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "";
        // Until an unnamed copy of a template is loaded, messages call it by the template's name.
        std::string shownName = name.empty() && node.contains("template") && node["template"].is_string()
                                    ? node["template"].get<std::string>()
                                    : name;
        std::string path =
            parentPath.empty() ? (shownName.empty() ? "." : shownName) : parentPath + "/" + shownName;
        for (const auto& [key, value] : node.items())
            if (!kObjectKeys.contains(key) && !(key == kAfterFirstFrame && _isScene && parentPath.empty()))
                Fail(path, "unknown key '" + key + "'");
        if (node.contains(kAfterFirstFrame) && !node[kAfterFirstFrame].is_boolean())
            Fail(path, "'afterFirstFrame' must be true or false");

        std::unique_ptr<GameObject> object;
        if (node.contains("template")) {
            if (!node["template"].is_string())
                Fail(path, "'template' must name a template");
            std::string templateName = node["template"].get<std::string>();
            try {
                // The library keeps the original for later uses, so each object gets a copy. Get
                // may load further files here, with a builder of their own.
                object = CopyTree(_library.Get(templateName));
            } catch (const LoadError& error) {
                // Wrapping the error at each level gives a trail from the outer file and object
                // down to the template that failed.
                Fail(path, "template '" + templateName + "' cannot be loaded: " + error.what());
            }
            if (name.empty()) {
                // The copy brings its own name, and the path is rebuilt from it so that children
                // and later messages use the real one.
                name = object->Name();
                path = parentPath.empty() ? name : parentPath + "/" + name;
            }
        } else {
            if (node.contains("name") && !node["name"].is_string())
                Fail(path, "'name' must be a string");
            if (name.empty() && _isScene)
                Fail(path, "every scene object needs a name");
            object = std::make_unique<GameObject>(name.empty() ? "GameObject" : name);
        }
        object->SetName(name.empty() ? object->Name() : name);
        ReadPlacement(node, *object, path);

        if (node.contains("components")) {
            const json& components = node["components"];
            if (!components.is_array())
                Fail(path, "'components' must be an array");
            for (const json& entry : components) {
                if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
                    Fail(path, "a component needs a \"type\"");
                std::string type = entry["type"].get<std::string>();
                std::unique_ptr<Component> component = _library._registry.Create(type);
                if (!component)
                    Fail(path, "unknown component type '" + type + "'");
                Component* attached = object->AttachComponent(std::move(component));
                // The object owns the component by now; the entry only borrows it, along with the
                // JSON it will be filled from. On a copied template these components come on top
                // of the copied ones.
                _pending.push_back({attached, &entry, path});
            }
        }
        if (node.contains("children")) {
            const json& children = node["children"];
            if (!children.is_array())
                Fail(path, "'children' must be an array");
            // Children of an unnamed root start from an empty path, so a child "Icon" is shown as
            // "Icon" and not "./Icon".
            for (const json& child : children)
                object->AdoptChild(BuildObject(child, path == "." ? "" : path));
        }
        return object;
    }

    void AddRoot(GameObject& root) { _roots.push_back(&root); }

    // Runs once the roots are added, since FindObject searches only those. Clearing the list at
    // the end lets the same builder take a second batch without filling the first one again.
    void ReadFields() {
        for (const Pending& pending : _pending) {
            std::string context = _fileName + ": object '" + pending.path + "': component '" +
                                  std::string(pending.component->TypeName()) + "'";
            // "type" is named as already dealt with, because BuildObject used it to create the
            // component.
            JsonFieldReader reader(*pending.node, context, this, {"type"});
            pending.component->VisitAllFields(reader);
            reader.CheckAllKeysUsed();
        }
        _pending.clear();
    }

    // A template has one root and the search starts from it; a scene searches the roots added so
    // far, which include those of an earlier pass.
    GameObject* FindObject(std::string_view path) override {
        if (!_isScene)
            return _roots.empty() ? nullptr : _roots.front()->Find(path);
        return FindByPath(_roots, path);
    }

    // Hands out a slot and builds nothing itself, so naming a template in a field is not the same
    // as nesting it, which Get refuses when it goes in a circle.
    std::shared_ptr<TemplateSource> FindTemplate(std::string_view name) override {
        return _library.Source(name);
    }

    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const {
        throw LoadError(_fileName + ": object '" + (path.empty() ? "." : path) + "': " + problem);
    }

private:
    // A missing position or scale falls back to what the object has now, so a copied template
    // keeps its own placement unless the node overrides it.
    void ReadPlacement(const json& node, GameObject& object, const std::string& path) {
        auto vector = [&](const char* key, Vector3 fallback) {
            if (!node.contains(key))
                return fallback;
            const json& value = node[key];
            bool ok = value.is_array() && (value.size() == 2 || value.size() == 3);
            for (const json& part : value)
                if (!part.is_number())
                    ok = false;
            if (!ok)
                Fail(path, "'" + std::string(key) + "' must be [x, y] or [x, y, z]");
            // Checked before the conversion: a JSON number such as 1e300 fits a double but no
            // float, and C++ leaves the result of converting it undefined.
            for (const json& part : value)
                if (!FitsFloat(part))
                    Fail(path, "'" + std::string(key) + "': the number is outside the float range");
            // Two numbers set z to 0, not to the fallback's z: [3, 4] gives (3, 4, 0) even where a
            // copied template had z at 5.
            return Vector3{value[0].get<float>(), value[1].get<float>(),
                           value.size() == 3 ? value[2].get<float>() : 0};
        };
        Transform& transform = object.GetTransform();
        transform.SetLocalPosition(vector("position", transform.LocalPosition()));
        // Skipped when the key is missing, because the empty fallback would turn a copied
        // template's rotation back to zero.
        if (node.contains("rotation"))
            transform.SetLocalRotation(Quaternion::Euler(vector("rotation", {})));
        transform.SetLocalScale(vector("scale", transform.LocalScale()));
        if (node.contains("active")) {
            if (!node["active"].is_boolean())
                Fail(path, "'active' must be true or false");
            object.SetActive(node["active"].get<bool>());
        }
    }

    // Borrows both pointers: the component belongs to its object, and the node lies inside the
    // parsed document, which must be neither moved nor freed before ReadFields. The path is a
    // copy, as the builder's own string is gone by then.
    struct Pending {
        Component* component;
        const json* node;
        std::string path;
    };

    TemplateLibrary& _library;
    std::string _fileName;
    bool _isScene;
    std::vector<GameObject*> _roots;
    std::vector<Pending> _pending;
};

/// One template as fields name it: loaded through the library when one of them is first read.
class TemplateLibrary::Slot final : public TemplateSource {
public:
    Slot(TemplateLibrary& library, std::string name) : _library(&library), _name(std::move(name)) {}

    Object* Target(Object* (*pick)(GameObject& root), std::string_view typeName) override {
        // After Forget a field that outlived the library reads as null instead of reaching into a
        // destroyed object.
        if (!_library)
            return nullptr;
        // Asks the library on each call and stores no pointer, so a template rebuilt after
        // ForgetBuilt is picked up by the fields that already hold this slot.
        if (Object* target = pick(_library->Get(_name)))
            return target;
        throw LoadError(_library->FileName(_name) + ": the template's root has no " + std::string(typeName) +
                        ", which a field naming it needs");
    }

    std::string_view Name() const override { return _name; }

    /// The library is gone, and its templates with it.
    void Forget() { _library = nullptr; }

private:
    TemplateLibrary* _library;
    std::string _name;
};

TemplateLibrary::TemplateLibrary(const Resources& resources, const ComponentRegistry& registry)
    : _resources(resources), _registry(registry) {}

TemplateLibrary::~TemplateLibrary() {
    EngineContext::Unhook(this);
    // Fields outside the library (in the scene, in copies) may still name its templates.
    for (auto& [name, slot] : _slots)
        slot->Forget();
}

// References given out by Get end here. The slots stay, since fields share them, and their next
// use builds the template again.
void TemplateLibrary::ForgetBuilt() {
    _templates.clear();
}

std::string TemplateLibrary::FileName(std::string_view name) const {
    return (_resources.Root() / ("templates/" + std::string(name) + ".json")).string();
}

// One slot serves all fields naming the same template, and the map holds every slot handed out,
// which lets the destructor reach them.
std::shared_ptr<TemplateSource> TemplateLibrary::Source(std::string_view name) {
    if (auto it = _slots.find(name); it != _slots.end())
        return it->second;
    // Looks for the file right away, so a wrong name is reported where a field gives it and not
    // when the field is first used. A template already built needs no file.
    if (!_templates.contains(name) && !_resources.Exists("templates/" + std::string(name) + ".json"))
        throw LoadError(FileName(name) + ": no such file");
    return _slots.emplace(std::string(name), std::make_shared<Slot>(*this, std::string(name))).first->second;
}

namespace {
json ParseFile(const Resources& resources, const std::string& relative, const std::string& fullName,
               FileText shown = FileText::Quoted) {
    if (!resources.Exists(relative))
        throw LoadError(fullName + ": no such file");
    return ParseJson(resources.ReadFile(relative), fullName, shown);
}
}  // namespace

// The returned reference stays valid while other templates are added, because the map holds
// pointers to the objects; ForgetBuilt ends it.
GameObject& TemplateLibrary::Get(std::string_view name) {
    if (auto it = _templates.find(name); it != _templates.end())
        return *it->second;
    std::string relative = "templates/" + std::string(name) + ".json";
    std::string fullName = FileName(name);
    // If A nests B and B nests A, the second request for A finds it here but not yet in
    // _templates, as a template is stored only once complete.
    if (_loading.contains(name))
        throw LoadError(fullName + ": the template contains itself");
    _loading.emplace(name);
    try {
        json document = ParseFile(_resources, relative, fullName);
        FileBuilder builder(*this, fullName, false);
        std::unique_ptr<GameObject> root = builder.BuildObject(document, "");
        builder.AddRoot(*root);
        builder.ReadFields();
        _loading.erase(_loading.find(name));
        return *_templates.emplace(std::string(name), std::move(root)).first->second;
    } catch (...) {
        // A name left behind by a failed load would make the next attempt report a template that
        // contains itself.
        _loading.erase(_loading.find(name));
        throw;
    }
}

// Answers without building the template or its children. The quick scan settles the usual case; a
// component found there without the field gives the fallback.
int32_t TemplateLibrary::PeekRootField(std::string_view name, bool (*accepts)(const Component&),
                                       std::string_view typeName, std::string_view field, int32_t fallback) {
    std::string relative = "templates/" + std::string(name) + ".json";
    std::string fullName = FileName(name);
    if (_resources.Exists(relative)) {
        auto acceptsType = [&](std::string_view type) {
            // The component is created just to ask whether its type is accepted, and is dropped at
            // once.
            std::unique_ptr<Component> component = _registry.Create(type);
            return component && accepts(*component);
        };
        if (std::optional<RootFieldFound> found =
                ScanRootField(_resources.ReadFile(relative), field, acceptsType))
            return found->value.value_or(fallback);
    }
    // Whatever the quick read could not settle, the whole file does, with the loader's own errors.
    json document = ParseFile(_resources, relative, fullName);
    const json* components =
        document.is_object() && document.contains("components") ? &document["components"] : nullptr;
    if (components && components->is_array())
        for (const json& entry : *components) {
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
                continue;
            std::string type = entry["type"].get<std::string>();
            std::unique_ptr<Component> component = _registry.Create(type);
            if (!component || !accepts(*component))
                continue;
            // The reader checks the value as a full load would; the other fields are not looked at.
            JsonFieldReader reader(entry, fullName + ": object '.': component '" + type + "'", nullptr,
                                   {"type"});
            int32_t value = fallback;
            reader.Value(field, value);
            return value;
        }
    throw LoadError(fullName + ": the template's root has no " + std::string(typeName));
}

// Owns the parsed objects while a builder points into them. With roots that wait, it lives on in
// _waiting until LoadWaitingRoots takes it.
struct TemplateLibrary::SceneFile {
    std::string fullName;
    json objects;
};

std::unique_ptr<TemplateLibrary::SceneFile> TemplateLibrary::ReadScene(std::string_view name) const {
    std::string relative = "scenes/" + std::string(name) + ".json";
    std::string fullName = (_resources.Root() / relative).string();
    // A scene sets up the services, whose keys are secrets.
    json document = ParseFile(_resources, relative, fullName, FileText::Hidden);
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
        throw LoadError(fullName + ": a scene file is {\"objects\": [...]}");
    for (const auto& [key, value] : document.items())
        if (key != "objects")
            throw LoadError(fullName + ": unknown key '" + key + "'");
    // The list is moved out rather than copied, so this has to follow the checks that still look
    // at the document.
    return std::make_unique<SceneFile>(SceneFile{fullName, std::move(document["objects"])});
}

namespace {
// Asked before BuildObject has checked the node, so it accepts any kind of value. A malformed node
// counts as not waiting and is reported by the first pass.
bool WaitsForFirstFrame(const json& node) {
    return node.is_object() && node.contains(kAfterFirstFrame) && node[kAfterFirstFrame].is_boolean() &&
           node[kAfterFirstFrame].get<bool>();
}

/// Adds the built roots to the scene (each at its index among the roots, SIZE_MAX: last), then runs
/// their hooks root by root in file order: every object joins the scene before any hook runs.
void AddInOrder(Scene& scene, std::vector<std::pair<size_t, std::unique_ptr<GameObject>>> roots) {
    // Ids are kept instead of pointers, because a hook of one root may destroy another root
    // further down the list.
    std::vector<std::pair<ObjectId, bool>> added;
    for (auto& [index, root] : roots) {
        bool active = root->ActiveSelf();
        root->SetActive(false);
        added.emplace_back(scene.AddRoot(std::move(root), index)->Id(), active);
    }
    for (auto [id, active] : added) {
        auto* root = static_cast<GameObject*>(Object::Find(id));
        // A root that the file set inactive is given false again and stays inactive.
        if (!root)
            continue;
        // A creation hook that refuses what the file set up (a catalogue listing an item twice) is
        // reported by the hooks' error boundary, naming the component and its object.
        root->SetActive(active);
    }
}
}  // namespace

// Each root keeps its index in the file and those of the other pass stay null: for Menu, Shop
// (waiting) and Hud, the first pass fills 0 and 2, the second fills 1. Fields are read after the
// loop, so roots of one pass can name each other in either direction.
void TemplateLibrary::BuildRoots(FileBuilder& builder, const SceneFile& file, bool later,
                                 std::vector<std::unique_ptr<GameObject>>& roots) {
    for (size_t i = 0; i < file.objects.size(); ++i) {
        if (WaitsForFirstFrame(file.objects[i]) != later)
            continue;
        roots[i] = builder.BuildObject(file.objects[i], "");
        builder.AddRoot(*roots[i]);
    }
    builder.ReadFields();
}

std::vector<std::unique_ptr<GameObject>> TemplateLibrary::BuildSceneRoots(const SceneFile& file,
                                                                          LaterRoots later) {
    // One builder serves both passes, so fields of the later roots can find the earlier ones.
    FileBuilder builder(*this, file.fullName, true);
    std::vector<std::unique_ptr<GameObject>> roots(file.objects.size());
    // The roots the first frame needs are built first, so that their fields cannot name a later one.
    BuildRoots(builder, file, false, roots);
    if (later == LaterRoots::WithTheRest)
        BuildRoots(builder, file, true, roots);
    return roots;
}

std::vector<std::unique_ptr<GameObject>> TemplateLibrary::BuildScene(std::string_view name) {
    return BuildSceneRoots(*ReadScene(name), LaterRoots::WithTheRest);
}

// Reading and building, which throw on a bad file, come before the unloading, so a LoadError from
// them leaves the present scene and its waiting roots as they were.
void TemplateLibrary::LoadScene(Scene& scene, std::string_view name, LaterRoots later) {
    std::unique_ptr<SceneFile> file = ReadScene(name);
    std::vector<std::unique_ptr<GameObject>> roots = BuildSceneRoots(*file, later);
    scene.UnloadExceptKept();
    // Roots still waiting from the scene before must not turn up in this one.
    _waiting.reset();
    if (later == LaterRoots::Wait &&
        std::any_of(file->objects.begin(), file->objects.end(), WaitsForFirstFrame))
        _waiting = std::move(file);
    // After the roots kept from the scene before, in file order.
    std::vector<std::pair<size_t, std::unique_ptr<GameObject>>> built;
    for (auto& root : roots)
        if (root)
            built.emplace_back(SIZE_MAX, std::move(root));
    AddInOrder(scene, std::move(built));
}

void TemplateLibrary::LoadWaitingRoots(Scene& scene) {
    if (!_waiting)
        return;
    // Taken out first, so a second call does nothing, even when building throws below.
    std::unique_ptr<SceneFile> file = std::move(_waiting);
    FileBuilder builder(*this, file->fullName, true);
    // Their fields may name the roots already in the scene.
    for (size_t i = 0; i < scene.RootCount(); ++i)
        builder.AddRoot(*scene.Root(i));
    std::vector<std::unique_ptr<GameObject>> roots(file->objects.size());
    BuildRoots(builder, *file, true, roots);
    // At its place in the file: the roots before it are in the scene by now.
    std::vector<std::pair<size_t, std::unique_ptr<GameObject>>> built;
    // Goes upwards because each insertion shifts what follows. In a scene of A and D, with B due
    // at 1 and C at 2, adding B first gives A, B, C, D; adding C first would put it behind D.
    for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i])
            built.emplace_back(i, std::move(roots[i]));
    AddInOrder(scene, std::move(built));
}

}  // namespace Engine
