#pragma once

// Included only by the sources that parse files: it brings in the JSON library.

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/FileText.h"
#include "engine/scene/FieldVisitor.h"

namespace Engine {

/// How deep arrays and objects may nest in a file: far beyond any designer's, far below what
/// building or destroying a tree of that depth can take.
constexpr size_t kMaxJsonDepth = 256;

/// The JSON document in `text`. A syntax error, a number beyond a double's range, or nesting deeper
/// than kMaxJsonDepth is a LoadError naming `fileName` (and the field, inside one, and what was read
/// there, unless the file's text is Hidden).
nlohmann::json ParseJson(const std::string& text, const std::string& fileName,
                         FileText shown = FileText::Quoted);

/// Whether `value` is a number a float holds: finite and within the float range.
bool FitsFloat(const nlohmann::json& value);

/// Finds what a file's reference fields name.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    /// The object at a path from the file's root, or nullptr.
    virtual GameObject* FindObject(std::string_view path) = 0;
    /// The template with that name, loaded when a field naming it is first read; throws LoadError if
    /// there is no such template.
    virtual std::shared_ptr<TemplateSource> FindTemplate(std::string_view name) = 0;
};

/// Fills fields from a JSON object. Unknown or mistyped fields, and references that name nothing or
/// an object without the declared component, throw LoadError with `context` and the field's name. A
/// template field only checks that the template exists: it is loaded, and its root checked for the
/// declared component, when the field is first read.
class JsonFieldReader final : public FieldVisitor {
public:
    /// `ignoredKeys` are keys of `object` that are not fields (such as "type").
    JsonFieldReader(const nlohmann::json& object, std::string context, ReferenceResolver* resolver,
                    std::set<std::string> ignoredKeys = {});

    /// Throws if the object has keys that no field declared.
    void CheckAllKeysUsed() const;

    void Value(std::string_view name, bool& value) override;
    void Value(std::string_view name, int32_t& value) override;
    void Value(std::string_view name, float& value) override;
    void Value(std::string_view name, std::string& value) override;
    void Value(std::string_view name, Vector2& value) override;
    void Value(std::string_view name, Vector3& value) override;
    void Value(std::string_view name, Color& value) override;
    void Enum(std::string_view name, int32_t& value, std::span<const EnumName> names) override;
    void Reference(std::string_view name, RefField field) override;
    /// Asset fields name the asset; it comes from the current asset library.
    void Asset(std::string_view name, AssetField field) override;
    void BeginArray(std::string_view name, size_t& size) override;
    void EndArray() override;
    void BeginRecord(std::string_view name) override;
    void EndRecord() override;

private:
    struct Level {
        const nlohmann::json* node;
        std::string path;  // "items", "items[2].name"; empty for the file's root
        std::set<std::string> used;
        std::set<std::string> ignored;
        size_t nextElement = 0;
    };

    /// The value for this field, or nullptr when the file leaves it at its default.
    const nlohmann::json* Take(std::string_view name, std::string& path);
    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const;
    void CheckLevel(const Level& level) const;
    float Number(const nlohmann::json& value, const std::string& path) const;
    int32_t WholeNumber(const nlohmann::json& value, const std::string& path) const;

    std::string _context;
    ReferenceResolver* _resolver;
    std::vector<Level> _levels;
    int _skipDepth = 0;  // inside an array or record the file does not give
};

}  // namespace Engine
