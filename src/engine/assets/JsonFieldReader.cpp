#include "engine/assets/JsonFieldReader.h"

#include <cmath>
#include <limits>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/LoadError.h"

namespace Engine {

using nlohmann::json;

namespace {
std::string KindOf(const json& value) {
    if (value.is_null())
        return "null";
    if (value.is_boolean())
        return "a bool";
    if (value.is_number())
        return "a number";
    if (value.is_string())
        return "a string";
    if (value.is_array())
        return "an array";
    return "an object";
}

float HexByte(const std::string& text, size_t at) {
    return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0f;
}
}  // namespace

json ParseJson(const std::string& text, const std::string& fileName) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& error) {
        throw LoadError(fileName + ": " + error.what());
    }
}

JsonFieldReader::JsonFieldReader(const json& object, std::string context, ReferenceResolver* resolver,
                                 std::set<std::string> ignoredKeys)
    : _context(std::move(context)), _resolver(resolver) {
    if (!object.is_object())
        Fail("", "expected a JSON object, got " + KindOf(object));
    _levels.push_back(Level{&object, "", {}, std::move(ignoredKeys)});
}

void JsonFieldReader::Fail(const std::string& label, const std::string& problem) const {
    throw LoadError(_context + (label.empty() ? "" : ": " + label) + ": " + problem);
}

const json* JsonFieldReader::Take(std::string_view name, std::string& label) {
    if (_skipDepth > 0)
        return nullptr;
    Level& level = _levels.back();
    std::string prefix = level.label.empty() ? "" : level.label.substr(0, level.label.size() - 1);
    if (name.empty()) {
        // An array element: the next one in order.
        size_t index = level.nextElement++;
        label = prefix + "[" + std::to_string(index) + "]'";
        if (!level.node->is_array() || index >= level.node->size())
            return nullptr;
        return &(*level.node)[index];
    }
    std::string key(name);
    label = level.label.empty() ? "field '" + key + "'" : prefix + "." + key + "'";
    if (!level.node->is_object())
        return nullptr;
    auto it = level.node->find(key);
    if (it == level.node->end())
        return nullptr;
    level.used.insert(key);
    return &*it;
}

float JsonFieldReader::Number(const json& value, const std::string& label) const {
    if (!value.is_number())
        Fail(label, "expected a number, got " + KindOf(value));
    auto number = value.get<float>();
    if (!std::isfinite(number))
        Fail(label, "the number is outside the float range");
    return number;
}

int32_t JsonFieldReader::WholeNumber(const json& value, const std::string& label) const {
    // Numbers above the signed 64-bit range are held unsigned and would wrap if read as signed.
    bool fits = value.is_number_unsigned()
                    ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                    : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                          value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits)
        Fail(label, "the number is outside the 32-bit range");
    return static_cast<int32_t>(value.get<int64_t>());
}

void JsonFieldReader::Value(std::string_view name, bool& value) {
    std::string label;
    const json* node = Take(name, label);
    if (!node)
        return;
    if (!node->is_boolean())
        Fail(label, "expected true or false, got " + KindOf(*node));
    value = node->get<bool>();
}

void JsonFieldReader::Value(std::string_view name, int32_t& value) {
    std::string label;
    const json* node = Take(name, label);
    if (!node)
        return;
    if (!node->is_number_integer())
        Fail(label, "expected a whole number, got " + KindOf(*node));
    value = WholeNumber(*node, label);
}

void JsonFieldReader::Value(std::string_view name, float& value) {
    std::string label;
    if (const json* node = Take(name, label))
        value = Number(*node, label);
}

void JsonFieldReader::Value(std::string_view name, std::string& value) {
    std::string label;
    const json* node = Take(name, label);
    if (!node)
        return;
    if (!node->is_string())
        Fail(label, "expected a string, got " + KindOf(*node));
    value = node->get<std::string>();
}

void JsonFieldReader::Value(std::string_view name, Vector2& value) {
    std::string label;
    const json* node = Take(name, label);
    if (!node)
        return;
    if (!node->is_array() || node->size() != 2)
        Fail(label, "expected [x, y]");
    value = {Number((*node)[0], label), Number((*node)[1], label)};
}

void JsonFieldReader::Value(std::string_view name, Vector3& value) {
    std::string label;
    const json* node = Take(name, label);
    if (!node)
        return;
    if (!node->is_array() || node->size() < 2 || node->size() > 3)
        Fail(label, "expected [x, y] or [x, y, z]");
    value = {Number((*node)[0], label), Number((*node)[1], label),
             node->size() == 3 ? Number((*node)[2], label) : 0};
}

void JsonFieldReader::Value(std::string_view name, Color& value) {
    std::string label;
    const json* node = Take(name, label);
    if (!node)
        return;
    if (node->is_string()) {
        std::string text = node->get<std::string>();
        bool hex = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                   text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex)
            Fail(label, "expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text + "\"");
        value = {HexByte(text, 1), HexByte(text, 3), HexByte(text, 5),
                 text.size() == 9 ? HexByte(text, 7) : 1.0f};
        return;
    }
    if (!node->is_array() || node->size() < 3 || node->size() > 4)
        Fail(label, "expected [r, g, b] or [r, g, b, a]");
    value = {Number((*node)[0], label), Number((*node)[1], label), Number((*node)[2], label),
             node->size() == 4 ? Number((*node)[3], label) : 1.0f};
}

void JsonFieldReader::Enum(std::string_view name, int32_t& value, std::span<const EnumName> names) {
    std::string label;
    const json* node = Take(name, label);
    if (!node)
        return;
    if (node->is_number_integer()) {
        value = WholeNumber(*node, label);
        return;
    }
    if (node->is_string()) {
        std::string text = node->get<std::string>();
        for (const EnumName& entry : names) {
            if (entry.name == text) {
                value = entry.value;
                return;
            }
        }
        Fail(label, "\"" + text + "\" is not one of its values");
    }
    Fail(label, "expected a value name or a whole number, got " + KindOf(*node));
}

void JsonFieldReader::Reference(std::string_view name, RefField field) {
    std::string label;
    const json* node = Take(name, label);
    if (!node)
        return;
    if (node->is_null()) {
        field.Set(nullptr);
        return;
    }
    if (!node->is_string())
        Fail(label, "expected a " + std::string(field.isTemplate ? "template name" : "path") + ", got " +
                        KindOf(*node));
    std::string text = node->get<std::string>();
    if (!_resolver)
        Fail(label, "references cannot be used here");
    GameObject* object = nullptr;
    if (!field.isTemplate) {
        object = _resolver->FindObject(text);
    } else {
        try {
            object = _resolver->FindTemplate(text);
        } catch (const LoadError& error) {
            // The template's own file is named inside; this says which field wanted it.
            Fail(label, "template '" + text + "' cannot be loaded: " + error.what());
        }
    }
    if (!object)
        Fail(label, "no object at path '" + text + "'");
    Object* target = field.pick(*object);
    if (!target)
        Fail(label, (field.isTemplate ? "template '" : "object '") + text + "' has no " +
                        std::string(field.typeName));
    field.Set(target);
}

void JsonFieldReader::Asset(std::string_view name, AssetField field) {
    std::string label;
    const json* node = Take(name, label);
    if (!node)
        return;
    if (node->is_null()) {
        field.set(field.field, nullptr);
        return;
    }
    if (!node->is_string())
        Fail(label, "expected the name of a " + std::string(field.kind) + ", got " + KindOf(*node));
    if (!AssetLibrary::HasCurrent())
        Fail(label, "assets cannot be used here");
    try {
        field.set(field.field, AssetLibrary::Current().Find(field.kind, node->get<std::string>()));
    } catch (const LoadError& error) {
        Fail(label, error.what());
    }
}

void JsonFieldReader::BeginArray(std::string_view name, size_t& size) {
    std::string label;
    const json* node = Take(name, label);
    if (!node) {
        ++_skipDepth;
        return;
    }
    if (!node->is_array())
        Fail(label, "expected an array, got " + KindOf(*node));
    size = node->size();
    _levels.push_back(Level{node, label, {}, {}});
}

void JsonFieldReader::EndArray() {
    if (_skipDepth > 0) {
        --_skipDepth;
        return;
    }
    _levels.pop_back();
}

void JsonFieldReader::BeginRecord(std::string_view name) {
    std::string label;
    const json* node = Take(name, label);
    if (!node) {
        ++_skipDepth;
        return;
    }
    if (!node->is_object())
        Fail(label, "expected an object, got " + KindOf(*node));
    _levels.push_back(Level{node, label, {}, {}});
}

void JsonFieldReader::EndRecord() {
    if (_skipDepth > 0) {
        --_skipDepth;
        return;
    }
    CheckLevel(_levels.back());
    _levels.pop_back();
}

void JsonFieldReader::CheckLevel(const Level& level) const {
    for (const auto& [key, value] : level.node->items()) {
        if (level.used.contains(key) || level.ignored.contains(key))
            continue;
        std::string prefix = level.label.empty() ? "" : level.label.substr(0, level.label.size() - 1) + ".";
        Fail(prefix.empty() ? "field '" + key + "'" : prefix + key + "'", "unknown field");
    }
}

void JsonFieldReader::CheckAllKeysUsed() const {
    CheckLevel(_levels.front());
}

}  // namespace Engine
