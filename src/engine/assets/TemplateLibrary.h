#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace Engine {

class Scene;

/// Loads object-tree files: templates from "templates/<name>.json" (kept, outside any scene, for
/// copying) and scenes from "scenes/<name>.json".
///
/// A file holds one object (a template) or {"objects": [...]} (a scene). An object is
/// {"name", "active", "position", "rotation" (degrees), "scale", "components": [{"type", fields...}],
///  "children": [...]}, or {"template": "<name>", ...} for a copy of a template with its own name,
/// placement and extra children. A reference field names a path from the file's root ("." is a
/// template's root); a template field names a template, which must exist when the file loads but is
/// itself loaded only when the field is first read.
///
/// A scene's root may say "afterFirstFrame": true: the first screen does not need it, so a run that
/// wants its first frame soon builds it once that frame is shown (LaterRoots::Wait). Its fields may
/// name any object of the file; the other roots' fields may not name it or anything under it, in
/// either way of loading.
class TemplateLibrary {
public:
    /// The current engine context's; throws std::logic_error when it has none.
    static TemplateLibrary& Current();
    static bool HasCurrent();

    TemplateLibrary(const Resources& resources, const ComponentRegistry& registry);
    ~TemplateLibrary();

    /// The template's root object, loaded on first use. Throws LoadError.
    GameObject& Get(std::string_view name);
    /// What LoadScene does with the roots marked "afterFirstFrame".
    enum class LaterRoots { WithTheRest, Wait };
    /// Replaces every root of `scene` not kept across loads by the objects of a scene file, then runs
    /// their hooks in file order. Throws LoadError: for a broken file, leaving the scene unchanged; for
    /// a hook that throws while the objects come to life, naming the file and the root object. With
    /// LaterRoots::Wait the roots marked "afterFirstFrame" are left for LoadWaitingRoots.
    void LoadScene(Scene& scene, std::string_view name, LaterRoots later = LaterRoots::WithTheRest);
    /// Whether the last scene loaded left roots waiting.
    bool HasWaitingRoots() const { return _waiting != nullptr; }
    /// Builds the roots the last LoadScene left waiting, puts each at its place in the file's order
    /// among the scene's roots and runs their hooks; nothing when none wait. Throws LoadError as
    /// LoadScene does.
    void LoadWaitingRoots(Scene& scene);
    /// The detached root objects a scene file describes (no hooks run), in file order.
    std::vector<std::unique_ptr<GameObject>> BuildScene(std::string_view name);

    /// The whole-number field `field` of the first component of type T on the template's root, read
    /// from the file without building the template (a quick look at, say, a window's id); `fallback`
    /// when the file leaves the field at its default. Throws LoadError naming the file, and the field,
    /// when the file cannot be read, the value is not a whole number or the root has no T.
    template <class T>
    int32_t PeekRootField(std::string_view name, std::string_view field, int32_t fallback) {
        return PeekRootField(
            name, [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; },
            T::StaticTypeName, field, fallback);
    }
    int32_t PeekRootField(std::string_view name, bool (*accepts)(const Component&), std::string_view typeName,
                          std::string_view field, int32_t fallback);

    /// Drops every template built so far, so each is built again from its file when next used: the
    /// fields naming one keep naming it. Copies already made stay as they are.
    void ForgetBuilt();

    /// The file a template is read from.
    std::string FileName(std::string_view name) const;

private:
    class FileBuilder;
    class Slot;

    /// What template fields naming `name` share. Throws LoadError if there is no such file.
    std::shared_ptr<TemplateSource> Source(std::string_view name);

    /// A scene file's "objects", read and checked, under its full name.
    struct SceneFile;
    std::unique_ptr<SceneFile> ReadScene(std::string_view name) const;
    /// Builds the roots of `file` that wait for the first frame (`later`) or not into their places of
    /// `roots` (one per object of the file), their fields read.
    static void BuildRoots(FileBuilder& builder, const SceneFile& file, bool later,
                           std::vector<std::unique_ptr<GameObject>>& roots);
    /// The roots of `file` in file order; those waiting for the first frame left empty unless `later`
    /// is WithTheRest.
    std::vector<std::unique_ptr<GameObject>> BuildSceneRoots(const SceneFile& file, LaterRoots later);

    const Resources& _resources;
    const ComponentRegistry& _registry;
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> _templates;
    std::map<std::string, std::shared_ptr<Slot>, std::less<>> _slots;
    std::set<std::string, std::less<>> _loading;  // to report a template that contains itself
    std::unique_ptr<SceneFile> _waiting;          // the roots LoadScene left for LoadWaitingRoots
};

}  // namespace Engine
