/*
 * Copies an object tree in two passes. The first builds the objects and components, noting in a
 * map which copy stands for which original and listing the component pairs. The second takes each
 * pair, records the original's fields into a flat list and replays that list into the copy, using
 * the map to redirect references. Recording and replaying match by position alone, so a component
 * must visit its fields in the same order both times.
 */
#include "engine/scene/TreeCopier.h"

#include <stdexcept>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/scene/FieldVisitor.h"

namespace Engine {

namespace {

/// A template field: the template a file named, and its target once read (or the one code set).
struct TemplateValue {
    std::shared_ptr<TemplateSource> source;
    Object* target;
};

using FieldValue = std::variant<bool, int32_t, float, std::string, Vector2, Vector3, Color, Object*,
                                TemplateValue, size_t, std::shared_ptr<void>>;

/// Reads every field of the original, in declaration order.
class FieldRecorder final : public FieldVisitor {
public:
    // The list is held by reference, so it must outlive the recorder.
    explicit FieldRecorder(std::vector<FieldValue>& values) : _values(values) {}

    void Value(std::string_view, bool& v) override { _values.emplace_back(v); }
    void Value(std::string_view, int32_t& v) override { _values.emplace_back(v); }
    void Value(std::string_view, float& v) override { _values.emplace_back(v); }
    void Value(std::string_view, std::string& v) override { _values.emplace_back(v); }
    void Value(std::string_view, Vector2& v) override { _values.emplace_back(v); }
    void Value(std::string_view, Vector3& v) override { _values.emplace_back(v); }
    void Value(std::string_view, Color& v) override { _values.emplace_back(v); }
    void Enum(std::string_view, int32_t& v, std::span<const EnumName>) override { _values.emplace_back(v); }
    // A field with a template source is stored as a TemplateValue, a plain reference as a bare
    // Object*; the replayer must make the same choice from its own field, or Next throws.
    void Reference(std::string_view, RefField field) override {
        // A copy names the same template: it is loaded once, when one of them is first read.
        if (field.source)
            _values.emplace_back(TemplateValue{*field.source, field.ref.GetObject()});
        else
            _values.emplace_back(field.ref.GetObject());
    }
    // Assets are shared, not copied: the copy uses the same sprite or material.
    void Asset(std::string_view, AssetField field) override { _values.emplace_back(field.get(field.field)); }
    // Only the size marks an array; ends and record bounds leave no trace. An array of two
    // records, each visited as an int and a bool, is stored as 2, int, bool, int, bool.
    void BeginArray(std::string_view, size_t& size) override { _values.emplace_back(size); }
    void EndArray() override {}
    void BeginRecord(std::string_view) override {}
    void EndRecord() override {}

private:
    std::vector<FieldValue>& _values;
};

/// Writes the recorded values into the copy, in the same order, remapping references.
class FieldReplayer final : public FieldVisitor {
public:
    // The map must already cover the whole tree: a target not found in it counts as outside, and
    // the copy would keep pointing into the original.
    FieldReplayer(const std::vector<FieldValue>& values,
                  const std::unordered_map<const Object*, Object*>& remap)
        : _values(values), _remap(remap) {}

    void Value(std::string_view, bool& v) override { v = Next<bool>(); }
    void Value(std::string_view, int32_t& v) override { v = Next<int32_t>(); }
    void Value(std::string_view, float& v) override { v = Next<float>(); }
    void Value(std::string_view, std::string& v) override { v = Next<std::string>(); }
    void Value(std::string_view, Vector2& v) override { v = Next<Vector2>(); }
    void Value(std::string_view, Vector3& v) override { v = Next<Vector3>(); }
    void Value(std::string_view, Color& v) override { v = Next<Color>(); }
    void Enum(std::string_view, int32_t& v, std::span<const EnumName>) override { v = Next<int32_t>(); }
    void Reference(std::string_view, RefField field) override {
        // A template field names the template, even when the template names itself (a spawner of its kind).
        if (field.source) {
            TemplateValue value = Next<TemplateValue>();
            field.SetTemplate(std::move(value.source), value.target);
            return;
        }
        Object* target = Next<Object*>();
        // A null target is never a key in the map, so an empty reference stays empty.
        auto it = _remap.find(target);
        field.Set(it != _remap.end() ? it->second : target);
    }
    void Asset(std::string_view, AssetField field) override {
        field.set(field.field, Next<std::shared_ptr<void>>());
    }
    void BeginArray(std::string_view, size_t& size) override { size = Next<size_t>(); }
    void EndArray() override {}
    void BeginRecord(std::string_view) override {}
    void EndRecord() override {}

private:
    // Hands out the next recorded value and steps forward. The type must match exactly, with no
    // conversion: asking for a float where an int32_t was recorded throws, as does reading past
    // the end.
    template <class T>
    T Next() {
        if (_next >= _values.size() || !std::holds_alternative<T>(_values[_next]))
            throw std::logic_error("A component's fields differ between two visits; copying stopped");
        return std::get<T>(_values[_next++]);
    }

    const std::vector<FieldValue>& _values;
    const std::unordered_map<const Object*, Object*>& _remap;
    size_t _next = 0;
};

// Raw pointers suffice: the caller keeps the original alive, and the copy's parts stay at their
// addresses while ownership of their subtree moves to a parent.
struct PendingFields {
    Component* original;
    Component* copy;
};

// Works depth first, adding to the same map and list at every level, so a parent's components are
// listed before its children's.
std::unique_ptr<GameObject> CopyStructure(const GameObject& original,
                                          std::unordered_map<const Object*, Object*>& remap,
                                          std::vector<PendingFields>& pending) {
    auto copy = std::make_unique<GameObject>(original.Name());
    // The object's own flag is copied, not its state in the hierarchy: an active object under an
    // inactive parent gives an active copy.
    copy->SetActive(original.ActiveSelf());
    // Only local placement carries over, so the world position follows the new parent. An object
    // at local (1,0,0) under a parent at (5,0,0) lands at world (1,0,0) when copied as a root.
    copy->GetTransform().CopyLocal(original.GetTransform());
    remap[&original] = copy.get();
    for (size_t i = 0; i < original.ComponentCount(); ++i) {
        Component* source = original.ComponentAt(i);
        std::unique_ptr<Component> made = source->NewOfSameType();
        made->SetEnabled(source->Enabled());
        Component* target = copy->AttachComponent(std::move(made));
        remap[source] = target;
        pending.push_back({source, target});
    }
    for (size_t i = 0; i < original.ChildCount(); ++i)
        copy->AdoptChild(CopyStructure(*original.Child(i), remap, pending));
    return copy;
}

}  // namespace

std::unique_ptr<GameObject> CopyTree(const GameObject& original) {
    std::unordered_map<const Object*, Object*> remap;
    std::vector<PendingFields> pending;
    std::unique_ptr<GameObject> copy = CopyStructure(original, remap, pending);
    // Fields are copied once every part of the copy exists, so inner references can be remapped.
    for (const PendingFields& entry : pending) {
        // Each component gets a fresh list and a replayer starting at 0, so values left unread by
        // one can't shift into the next. If a replay throws, the unfinished copy is freed with its
        // owner.
        std::vector<FieldValue> values;
        FieldRecorder recorder(values);
        entry.original->VisitAllFields(recorder);
        FieldReplayer replayer(values, remap);
        entry.copy->VisitAllFields(replayer);
    }
    return copy;
}

}  // namespace Engine
