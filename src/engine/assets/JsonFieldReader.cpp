/*
 * Turns JSON text into a document and copies its values into a caller's fields. ParseJson tries a
 * quick depth scan and a plain parse, and repeats a refused text with tracking to build the error
 * message. JsonFieldReader walks the document with a stack of Levels, one for each array or object
 * it is inside; Take looks up a field in the top one and marks its key as used. A field the file
 * lacks keeps the caller's value, and a missing array or record is counted in _skipDepth so that
 * Begin and End calls still pair up. Unused keys are reported when a record ends, and for the root
 * when CheckAllKeysUsed is called after the fields are read.
 */
#include "engine/assets/JsonFieldReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/LoadError.h"

namespace Engine {

using nlohmann::json;

namespace {
std::string KindOf(const json& value) {
    return value.type_name();
}

// The root's path is empty and gets no dot: "min" under "planes[1]" becomes "planes[1].min", while
// "planes" at the root stays "planes".
std::string KeyPath(const std::string& parent, std::string_view key) {
    return parent.empty() ? std::string(key) : parent + "." + std::string(key);
}

std::string IndexPath(const std::string& parent, size_t index) {
    return parent + "[" + std::to_string(index) + "]";
}

std::string FieldLabel(const std::string& path) {
    return path.empty() ? "" : "field '" + path + "'";
}

/// A key from the file as it goes into a message: long ones are cut, so an error stays one line.
std::string_view Shown(std::string_view key) {
    constexpr size_t kMaxShown = 80;
    return key.substr(0, kMaxShown);
}

// The caller has already checked that both characters are hex digits, so the conversion result is
// not tested. "FF" gives 1 and "80" gives 128 / 255, about 0.502.
float HexByte(const std::string& text, size_t at) {
    unsigned value = 0;
    std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
    return static_cast<float>(value) / 255.0f;
}

/// Follows the parse from the parser's callbacks: where it is (for a message about a value it cannot
/// read) and how deep (so a file nested without end is refused before it is built).
class ParsePlace {
public:
    // Keeps a reference to the name, which must outlive this object.
    explicit ParsePlace(const std::string& fileName) : _fileName(fileName) {}

    // Called for the parser's events in document order. It returns true throughout, since false
    // would make the parser drop the value.
    bool Track(json::parse_event_t event, const json& parsed) {
        using Event = json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                // Tested before the push, so 256 open levels are accepted and the 257th is
                // refused.
                if (_levels.size() >= kMaxJsonDepth)
                    throw LoadError(_fileName + ": nested deeper than " + std::to_string(kMaxJsonDepth) +
                                    " levels");
                _levels.push_back({event == Event::array_start, 0, {}});
                break;
            case Event::key:
                // Replaces the previous sibling's key; the key then stays current while its value,
                // however nested, is read.
                _levels.back().key = parsed.get<std::string>();
                break;
            case Event::object_end:
            case Event::array_end:
                // A closed container is itself a finished element of its parent, so after the pop
                // it is counted like a plain value. In [1, [2], 3] the outer index is 2 by the
                // time 3 is read.
                _levels.pop_back();
                [[fallthrough]];
            case Event::value:
                if (!_levels.empty() && _levels.back().isArray)
                    ++_levels.back().index;
                break;
        }
        return true;
    }

    /// "field 'planes[1].min': " for the value being read, or nothing outside any value.
    std::string Prefix() const {
        std::string path;
        // An object whose first key has not been read yet adds nothing, so the path then ends at
        // the object itself.
        for (const Level& level : _levels) {
            if (level.isArray)
                path = IndexPath(path, level.index);
            else if (!level.key.empty())
                path = KeyPath(path, Shown(level.key));
        }
        return path.empty() ? "" : FieldLabel(path) + ": ";
    }

private:
    // One open array or object: `index` has meaning for arrays, `key` for objects.
    struct Level {
        bool isArray;
        size_t index;  // of the element being read
        std::string key;
    };

    const std::string& _fileName;
    std::vector<Level> _levels;
};

/// Whether arrays and objects nest at most kMaxJsonDepth deep, brackets inside strings aside. For a
/// well-formed document this is its depth; a malformed one fails the parse whatever this says.
bool WithinDepth(std::string_view text) {
    size_t depth = 0;
    const char* at = text.data();
    const char* end = at + text.size();
    while (at < end) {
        switch (*at++) {
            case '"':
                // To the closing quote: the first one after an even run of backslashes.
                for (;;) {
                    // memchr jumps over string contents, so long strings cost little and brackets
                    // in them are not counted.
                    const auto* quote =
                        static_cast<const char*>(std::memchr(at, '"', static_cast<size_t>(end - at)));
                    // An unterminated string runs to the end, so no more brackets can count; the
                    // parse then reports the fault.
                    if (!quote)
                        return true;
                    const char* run = quote;
                    // Counts the backslashes just before the quote. One means the quote is escaped
                    // and the search goes on; two are an escaped backslash, so the quote closes
                    // the string.
                    while (run > at && run[-1] == '\\')
                        --run;
                    at = quote + 1;
                    if ((quote - run) % 2 == 0)
                        break;
                }
                break;
            case '[':
            case '{':
                if (++depth > kMaxJsonDepth)
                    return false;
                break;
            case ']':
            case '}':
                // A stray closing bracket must not take the unsigned depth below zero, where it
                // would wrap to a huge value and refuse the text for its depth.
                if (depth > 0)
                    --depth;
                break;
            default:
                break;
        }
    }
    return true;
}

/// Line and column of the byte at `offset` (counted from 1): where a parse stopped, told without
/// quoting the text.
std::string LineAndColumn(const std::string& text, size_t offset) {
    // An offset past the end is brought back to it, which keeps the loop within the text.
    offset = std::min(offset, text.size());
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t at = 0; at < offset; ++at)
        if (text[at] == '\n') {
            ++line;
            lineStart = at + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

/// Notes where a parse fails and builds nothing: the whole of a Hidden file's message.
class FaultPlace final : public nlohmann::json_sax<json> {
public:
    // This handler and the ones after it accept their event and drop the value; returning false
    // would end the parse before it reached the fault.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // `position` counts the bytes read so far, so the last one read is at position - 1. Zero is
    // kept as it is because subtracting would wrap.
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        // 406: a number beyond a double's range; the others are faults of syntax or encoding. The
        // library's own text is not used: it quotes what it last read.
        _message = (error.id == 406 ? "a number outside the double range at " : "not valid JSON at ") +
                   LineAndColumn(*_text, position == 0 ? 0 : position - 1);
        return false;
    }

    /// Why `text` does not parse.
    std::string Fault(const std::string& text) {
        // Set before the parse because parse_error reads the text through this pointer to count
        // lines.
        _text = &text;
        _message.clear();
        json::sax_parse(text, this);
        return _message.empty() ? "not valid JSON" : _message;
    }

private:
    const std::string* _text = nullptr;
    std::string _message;
};

/// The slow parse that follows every event, for the message of a file the plain parse refused.
json ParseTracked(const std::string& text, const std::string& fileName, FileText shown) {
    // Declared outside the try so that the catch can still ask how far the parse had got.
    ParsePlace place(fileName);
    try {
        return json::parse(text, [&place](int, json::parse_event_t event, json& parsed) {
            return place.Track(event, parsed);
        });
    } catch (const json::exception& error) {
        // Syntax errors, and numbers beyond a double's range.
        if (shown == FileText::Hidden)
            throw LoadError(fileName + ": " + FaultPlace().Fault(text));
        // For Quoted text the message joins the file, the field being read and the library's own
        // words. A Hidden text has already left through the throw above, with only a line and
        // column.
        throw LoadError(fileName + ": " + place.Prefix() + error.what());
    }
}
}  // namespace

json ParseJson(const std::string& text, const std::string& fileName, FileText shown) {
    // The plain parse is fast but builds whatever nesting it is given, so the scan keeps it to files
    // within the limit. A file either refuses is parsed again, event by event, to say where it fails.
    if (WithinDepth(text)) {
        // With exceptions turned off a failed parse yields a discarded value, and control falls
        // through to the tracked parse.
        json document = json::parse(text, nullptr, false);
        if (!document.is_discarded())
            return document;
    }
    return ParseTracked(text, fileName, shown);
}

// Compares as a double, before any narrowing: 1e39 is a valid double but lies above the largest
// float, about 3.4e38, so it is refused. Values that are not numbers give false.
bool FitsFloat(const json& value) {
    if (!value.is_number())
        return false;
    auto number = value.get<double>();
    return std::isfinite(number) && std::abs(number) <= std::numeric_limits<float>::max();
}

// The levels point into `object` and do not copy it, so the document must outlive the reader.
// `resolver` may be null as long as no reference field holds a string.
JsonFieldReader::JsonFieldReader(const json& object, std::string context, ReferenceResolver* resolver,
                                 std::set<std::string> ignoredKeys)
    : _context(std::move(context)), _resolver(resolver) {
    if (!object.is_object())
        Fail("", "expected a JSON object, got " + KindOf(object));
    // The root level has an empty path and is the one level given ignored keys; nested records
    // have none, so an extra key there is an error.
    _levels.push_back(Level{&object, "", {}, std::move(ignoredKeys)});
}

// With context "a.json" and path "items[2].name" the message starts "a.json: field
// 'items[2].name': ". An empty path leaves the field part out.
void JsonFieldReader::Fail(const std::string& path, const std::string& problem) const {
    throw LoadError(_context + (path.empty() ? "" : ": " + FieldLabel(path)) + ": " + problem);
}

// The one place where fields are looked up. `path` is filled in for the caller's error messages,
// and a null result tells the caller to leave its field alone.
const json* JsonFieldReader::Take(std::string_view name, std::string& path) {
    // Inside an array or record the file lacks, no level was pushed, so the top level belongs to
    // something further out and must not be searched.
    if (_skipDepth > 0)
        return nullptr;
    Level& level = _levels.back();
    if (name.empty()) {
        // An array element: the next one in order.
        size_t index = level.nextElement++;
        path = IndexPath(level.path, index);
        // Asking for more elements than the file has gives null, so the extra ones keep their
        // defaults.
        if (!level.node->is_array() || index >= level.node->size())
            return nullptr;
        return &(*level.node)[index];
    }
    path = KeyPath(level.path, name);
    if (!level.node->is_object())
        return nullptr;
    std::string key(name);
    auto it = level.node->find(key);
    if (it == level.node->end())
        return nullptr;
    // Marked as soon as it is found, so that CheckLevel later reports just the keys that no field
    // asked for.
    level.used.insert(key);
    return &*it;
}

float JsonFieldReader::Number(const json& value, const std::string& path) const {
    // The kind is tested first because FitsFloat also refuses values that are not numbers, and the
    // range message would then mislead.
    if (!value.is_number())
        Fail(path, "expected a number, got " + KindOf(value));
    if (!FitsFloat(value))
        Fail(path, "the number is outside the float range");
    return value.get<float>();
}

// The caller must have made sure the value is an integer. 3000000000 parses as a valid integer but
// exceeds 2147483647, so it fails here and is not wrapped to a negative number.
int32_t JsonFieldReader::WholeNumber(const json& value, const std::string& path) const {
    // Numbers above the signed 64-bit range are held unsigned and would wrap if read as signed.
    bool fits = value.is_number_unsigned()
                    ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                    : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                          value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits)
        Fail(path, "the number is outside the 32-bit range");
    return static_cast<int32_t>(value.get<int64_t>());
}

// The other Value overloads follow this pattern: Take finds the node, null returns with `value`
// untouched, and a wrong kind throws before anything is assigned.
void JsonFieldReader::Value(std::string_view name, bool& value) {
    std::string path;
    const json* node = Take(name, path);
    if (!node)
        return;
    if (!node->is_boolean())
        Fail(path, "expected true or false, got " + KindOf(*node));
    value = node->get<bool>();
}

void JsonFieldReader::Value(std::string_view name, int32_t& value) {
    std::string path;
    const json* node = Take(name, path);
    if (!node)
        return;
    // Goes by how the number is written: 3 is accepted, while 3.0 is held as a floating-point
    // number and refused.
    if (!node->is_number_integer())
        Fail(path, "expected a whole number, got " + KindOf(*node));
    value = WholeNumber(*node, path);
}

void JsonFieldReader::Value(std::string_view name, float& value) {
    std::string path;
    if (const json* node = Take(name, path))
        value = Number(*node, path);
}

void JsonFieldReader::Value(std::string_view name, std::string& value) {
    std::string path;
    const json* node = Take(name, path);
    if (!node)
        return;
    if (!node->is_string())
        Fail(path, "expected a string, got " + KindOf(*node));
    value = node->get<std::string>();
}

void JsonFieldReader::Value(std::string_view name, Vector2& value) {
    std::string path;
    const json* node = Take(name, path);
    if (!node)
        return;
    if (!node->is_array() || node->size() != 2)
        Fail(path, "expected [x, y]");
    // A bad component is reported under the whole field's path, without its index.
    value = {Number((*node)[0], path), Number((*node)[1], path)};
}

void JsonFieldReader::Value(std::string_view name, Vector3& value) {
    std::string path;
    const json* node = Take(name, path);
    if (!node)
        return;
    if (!node->is_array() || node->size() < 2 || node->size() > 3)
        Fail(path, "expected [x, y] or [x, y, z]");
    // The third number is optional and z is 0 without it, so [4, 5] reads as 4, 5, 0.
    value = {Number((*node)[0], path), Number((*node)[1], path),
             node->size() == 3 ? Number((*node)[2], path) : 0};
}

void JsonFieldReader::Value(std::string_view name, Color& value) {
    std::string path;
    const json* node = Take(name, path);
    if (!node)
        return;
    if (node->is_string()) {
        std::string text = node->get<std::string>();
        // Seven characters are "#" and six digits, nine add the alpha pair. The digit search
        // starts at 1 to pass over the "#", and HexByte relies on this check.
        bool hex = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                   text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex)
            Fail(path, "expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text + "\"");
        // "#FF8000" gives 1, about 0.502 and 0, with an alpha of 1 because no fourth pair is
        // present.
        value = {HexByte(text, 1), HexByte(text, 3), HexByte(text, 5),
                 text.size() == 9 ? HexByte(text, 7) : 1.0f};
        return;
    }
    if (!node->is_array() || node->size() < 3 || node->size() > 4)
        Fail(path, "expected [r, g, b] or [r, g, b, a]");
    // Array components are stored as written, with no division by 255 and no clamping: [1, 0.5, 0]
    // is the array form of roughly the colour above.
    value = {Number((*node)[0], path), Number((*node)[1], path), Number((*node)[2], path),
             node->size() == 4 ? Number((*node)[3], path) : 1.0f};
}

void JsonFieldReader::Enum(std::string_view name, int32_t& value, std::span<const EnumName> names) {
    std::string path;
    const json* node = Take(name, path);
    if (!node)
        return;
    // A whole number is taken without being looked up in `names`, so it may be a value that has no
    // name. Only the 32-bit range is enforced.
    if (node->is_number_integer()) {
        value = WholeNumber(*node, path);
        return;
    }
    if (node->is_string()) {
        std::string text = node->get<std::string>();
        // Names must match exactly, including case, and the first match wins.
        for (const EnumName& entry : names) {
            if (entry.name == text) {
                value = entry.value;
                return;
            }
        }
        Fail(path, "\"" + text + "\" is not one of its values");
    }
    Fail(path, "expected a value name or a whole number, got " + KindOf(*node));
}

void JsonFieldReader::Reference(std::string_view name, RefField field) {
    std::string path;
    const json* node = Take(name, path);
    if (!node)
        return;
    // An explicit null clears the field, unlike a missing key, which leaves it as it was. It is
    // handled before the resolver is needed, so null also works without one.
    if (node->is_null()) {
        field.Set(nullptr);
        return;
    }
    if (!node->is_string())
        Fail(path, "expected a " + std::string(field.isTemplate ? "template name" : "path") + ", got " +
                       KindOf(*node));
    std::string text = node->get<std::string>();
    if (!_resolver)
        Fail(path, "references cannot be used here");
    // Templates are looked up by name and return here; the path lookup below is for objects in the
    // file.
    if (field.isTemplate) {
        try {
            field.SetTemplate(_resolver->FindTemplate(text), nullptr);
        } catch (const LoadError& error) {
            // The template's own file is named inside; this says which field wanted it.
            Fail(path, "template '" + text + "' cannot be loaded: " + error.what());
        }
        return;
    }
    GameObject* object = _resolver->FindObject(text);
    if (!object)
        Fail(path, "no object at path '" + text + "'");
    // `pick` gets from the object the target this field wants. A null result means the object
    // exists but lacks it, which gets its own message, and the field is set only after both checks
    // pass.
    Object* target = field.pick(*object);
    if (!target)
        Fail(path, "object '" + text + "' has no " + std::string(field.typeName));
    field.Set(target);
}

void JsonFieldReader::Asset(std::string_view name, AssetField field) {
    std::string path;
    const json* node = Take(name, path);
    if (!node)
        return;
    if (node->is_null()) {
        field.set(field.field, nullptr);
        return;
    }
    if (!node->is_string())
        Fail(path, "expected the name of a " + std::string(field.kind) + ", got " + KindOf(*node));
    // Tested before Current() is called, so a run without a library gets an error naming the
    // field.
    if (!AssetLibrary::HasCurrent())
        Fail(path, "assets cannot be used here");
    try {
        // A LoadError from the lookup is caught and thrown again through Fail, which adds the
        // context and this field's path.
        field.set(field.field, AssetLibrary::Current().Find(field.kind, node->get<std::string>()));
    } catch (const LoadError& error) {
        Fail(path, error.what());
    }
}

void JsonFieldReader::BeginArray(std::string_view name, size_t& size) {
    std::string path;
    const json* node = Take(name, path);
    if (!node) {
        // Nothing is pushed and `size` keeps the caller's value. The raised count makes Take
        // return null for everything up to the matching EndArray.
        ++_skipDepth;
        return;
    }
    if (!node->is_array())
        Fail(path, "expected an array, got " + KindOf(*node));
    // Replaces the caller's size with the file's. The caller then reads that many elements with
    // empty names, and Take hands them out in order from index 0.
    size = node->size();
    _levels.push_back(Level{node, path, {}, {}});
}

void JsonFieldReader::EndArray() {
    // Skipped levels only lower the count. A missing record with an array inside takes it 1, 2, 1,
    // 0, and the stack is left alone, so an End without its Begin would upset both.
    if (_skipDepth > 0) {
        --_skipDepth;
        return;
    }
    _levels.pop_back();
}

void JsonFieldReader::BeginRecord(std::string_view name) {
    std::string path;
    const json* node = Take(name, path);
    if (!node) {
        ++_skipDepth;
        return;
    }
    if (!node->is_object())
        Fail(path, "expected an object, got " + KindOf(*node));
    _levels.push_back(Level{node, path, {}, {}});
}

void JsonFieldReader::EndRecord() {
    if (_skipDepth > 0) {
        --_skipDepth;
        return;
    }
    // Must come before the pop, since the used keys and the path for the message live in the
    // level. By now the caller has asked for all the record's fields.
    CheckLevel(_levels.back());
    _levels.pop_back();
}

// Stops at the first key that was neither used nor ignored, so a file with several unknown keys
// reports one at a time.
void JsonFieldReader::CheckLevel(const Level& level) const {
    for (const auto& [key, value] : level.node->items())
        if (!level.used.contains(key) && !level.ignored.contains(key))
            Fail(KeyPath(level.path, Shown(key)), "unknown field");
}

void JsonFieldReader::CheckAllKeysUsed() const {
    // The front level is the root object. Calling this before its fields have been read would
    // report valid keys as unknown.
    CheckLevel(_levels.front());
}

}  // namespace Engine
