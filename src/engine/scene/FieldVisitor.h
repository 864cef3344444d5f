#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/EnumName.h"
#include "engine/scene/GameObject.h"

namespace Engine {

class FieldVisitor;

/// A template that files name, loaded when a field naming it is first read. Every field that names the
/// same template, and every copy of such a field, shares one.
class TemplateSource {
public:
    virtual ~TemplateSource() = default;
    /// The part of the template a field of type `typeName` means (`pick` of its root), or nullptr once
    /// the template's library is gone. Throws LoadError when the template cannot be loaded or its root
    /// has no such part.
    virtual Object* Target(Object* (*pick)(GameObject& root), std::string_view typeName) = 0;
    /// The template's name as files give it; empty for a source that has none.
    virtual std::string_view Name() const { return {}; }
};

namespace detail {
template <class T>
Object* PickTarget(GameObject& object) {
    if constexpr (std::is_same_v<T, GameObject>)
        return &object;
    else
        return object.GetComponent<T>();
}

template <class T>
bool IsOfType(const Object& target) {
    return dynamic_cast<const T*>(&target) != nullptr;
}

template <class T>
std::string_view TypeNameOf() {
    if constexpr (std::is_same_v<T, GameObject>)
        return "GameObject";
    else
        return T::StaticTypeName;
}
}  // namespace detail

/// A weak handle to a template (an object tree loaded from a file, never in the scene) or to one of
/// its components. A file names the template, which is loaded when the handle is first read, so a
/// template nothing uses costs nothing; code may also point one at an object. Copying one gives a
/// fresh tree in the scene.
template <class T>
class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(T* object) : _target(object) {}  // NOLINT: implicit like a pointer

    /// The target, loading the named template on first use; nullptr if none, or once it is destroyed.
    /// Throws LoadError when the template cannot be loaded or has no T.
    T* Get() const {
        if (T* target = _target.Get())
            return target;
        if (!_source)
            return nullptr;
        _target = static_cast<T*>(_source->Target(&detail::PickTarget<T>, detail::TypeNameOf<T>()));
        return _target.Get();
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// The template a file named, without loading it; empty when code set the target.
    std::string_view TemplateName() const { return _source ? _source->Name() : std::string_view{}; }

private:
    template <class U>
    friend void Field(FieldVisitor& v, std::string_view name, TemplateRef<U>& ref);

    std::shared_ptr<TemplateSource> _source;  // what a file named; none when code set the target
    mutable Ref<T> _target;
};

/// A type-erased view of one reference field, for the visitors.
struct RefField {
    RefBase& ref;
    bool isTemplate;
    std::string_view typeName;
    /// The target the field's declared type means on an object: the object itself or its component.
    Object* (*pick)(GameObject& object);
    /// Whether `target` is of the field's declared type.
    bool (*accepts)(const Object& target);
    /// A template field's named template (`ref` then holds its target once read); nullptr for others.
    std::shared_ptr<TemplateSource>* source = nullptr;

    /// Points the field at `target` (nullptr: none). The handle is typed, so a target of another type is
    /// a fault in the visitor, never stored.
    void Set(Object* target) const {
        if (target && !accepts(*target))
            throw std::logic_error("A " + std::string(typeName) + " field cannot refer to " +
                                   target->Describe());
        ref.Reset(target);
        if (source)
            source->reset();
    }
    /// Points a template field at the template a file names (loaded on first use), with its target when
    /// that is known already; with `named` none, only at `target`.
    void SetTemplate(std::shared_ptr<TemplateSource> named, Object* target) const {
        Set(target);
        *source = std::move(named);
    }
};

/// A type-erased view of one asset field: a sprite, material or mesh shared by whoever uses it, named
/// in files by the asset's name. `kind` is the asset type's AssetKind ("Sprite", "Material", "Mesh").
struct AssetField {
    std::string_view kind;
    void* field;  // the std::shared_ptr<T> itself
    std::shared_ptr<void> (*get)(const void* field);
    /// `value` must be an asset of `kind` (or none).
    void (*set)(void* field, std::shared_ptr<void> value);
};

/// Walks a component's (or record's) designer-set fields. Each component declares its fields once, in
/// VisitFields; loading from files, error messages and copying are visitors over that declaration.
/// Inside an array, elements are visited with an empty name.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Value(std::string_view name, bool& value) = 0;
    virtual void Value(std::string_view name, int32_t& value) = 0;
    virtual void Value(std::string_view name, float& value) = 0;
    virtual void Value(std::string_view name, std::string& value) = 0;
    virtual void Value(std::string_view name, Vector2& value) = 0;
    virtual void Value(std::string_view name, Vector3& value) = 0;
    virtual void Value(std::string_view name, Color& value) = 0;
    virtual void Enum(std::string_view name, int32_t& value, std::span<const EnumName> names) = 0;
    virtual void Reference(std::string_view name, RefField field) = 0;
    virtual void Asset(std::string_view name, AssetField field) = 0;
    /// `size` holds the current length; a visitor that fills fields sets the new one.
    virtual void BeginArray(std::string_view name, size_t& size) = 0;
    virtual void EndArray() = 0;
    virtual void BeginRecord(std::string_view name) = 0;
    virtual void EndRecord() = 0;
};

namespace detail {
template <class T>
concept Record = requires(T& record, FieldVisitor& visitor) {
    record.VisitFields(visitor);
};
}  // namespace detail

inline void Field(FieldVisitor& v, std::string_view name, bool& value) {
    v.Value(name, value);
}
inline void Field(FieldVisitor& v, std::string_view name, int32_t& value) {
    v.Value(name, value);
}
inline void Field(FieldVisitor& v, std::string_view name, float& value) {
    v.Value(name, value);
}
inline void Field(FieldVisitor& v, std::string_view name, std::string& value) {
    v.Value(name, value);
}
inline void Field(FieldVisitor& v, std::string_view name, Vector2& value) {
    v.Value(name, value);
}
inline void Field(FieldVisitor& v, std::string_view name, Vector3& value) {
    v.Value(name, value);
}
inline void Field(FieldVisitor& v, std::string_view name, Color& value) {
    v.Value(name, value);
}

template <class E>
requires std::is_enum_v<E>
void Field(FieldVisitor& v, std::string_view name, E& value) {
    auto raw = static_cast<int32_t>(value);
    if constexpr (requires { EnumNames<E>::names; })
        v.Enum(name, raw, EnumNames<E>::names);
    else
        v.Enum(name, raw, {});
    value = static_cast<E>(raw);
}

template <class T>
void Field(FieldVisitor& v, std::string_view name, Ref<T>& ref) {
    v.Reference(name,
                RefField{ref, false, detail::TypeNameOf<T>(), &detail::PickTarget<T>, &detail::IsOfType<T>});
}

template <class T>
void Field(FieldVisitor& v, std::string_view name, TemplateRef<T>& ref) {
    v.Reference(name, RefField{ref._target, true, detail::TypeNameOf<T>(), &detail::PickTarget<T>,
                               &detail::IsOfType<T>, &ref._source});
}

/// An asset field: any type with a `static constexpr std::string_view AssetKind`.
template <class T>
requires requires {
    T::AssetKind;
}
void Field(FieldVisitor& v, std::string_view name, std::shared_ptr<T>& asset) {
    v.Asset(name, AssetField{T::AssetKind, &asset,
                             [](const void* field) -> std::shared_ptr<void> {
                                 return *static_cast<const std::shared_ptr<T>*>(field);
                             },
                             [](void* field, std::shared_ptr<void> value) {
                                 *static_cast<std::shared_ptr<T>*>(field) =
                                     std::static_pointer_cast<T>(value);
                             }});
}

template <detail::Record R>
void Field(FieldVisitor& v, std::string_view name, R& record) {
    v.BeginRecord(name);
    record.VisitFields(v);
    v.EndRecord();
}

template <class T>
void Field(FieldVisitor& v, std::string_view name, std::vector<T>& list) {
    size_t size = list.size();
    v.BeginArray(name, size);
    list.resize(size);
    for (T& element : list)
        Field(v, {}, element);
    v.EndArray();
}

}  // namespace Engine
