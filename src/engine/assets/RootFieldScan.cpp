#include "engine/assets/RootFieldScan.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {

using nlohmann::json;

/// Follows the parser's events through the root object's "components" and stops at the first
/// accepted component's end (or at anything it does not expect).
class RootFieldReader final : public nlohmann::json_sax<json> {
public:
    RootFieldReader(std::string_view field, const std::function<bool(std::string_view)>& accepts)
        : _field(field), _accepts(accepts) {}

    std::optional<RootFieldFound> result;

    bool null() override { return Scalar(false); }
    bool boolean(bool) override { return Scalar(false); }
    bool number_integer(number_integer_t value) override { return Whole(value); }
    bool number_unsigned(number_unsigned_t value) override {
        return value <= static_cast<number_unsigned_t>(std::numeric_limits<int32_t>::max())
                   ? Whole(static_cast<number_integer_t>(value))
                   : Scalar(false);
    }
    bool number_float(number_float_t, const string_t&) override { return Scalar(false); }
    bool string(string_t& value) override {
        if (_depth == kComponentDepth && _key == "type")
            _type = value;
        return Scalar(false);
    }
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override {
        if (_depth == 0) {
            ++_depth;
            return true;
        }
        if (_depth == kComponentDepth - 1 && _inComponents) {
            ++_depth;
            StartComponent();
            return true;
        }
        if (_depth >= kComponentDepth)
            return Nested();
        return false;  // an object before the root's components (in its children): the full read goes on
    }
    bool start_array(std::size_t) override {
        if (_depth == 1) {
            _inComponents = _key == "components";
            ++_depth;
            return true;
        }
        if (_depth >= kComponentDepth)
            return Nested();
        return false;  // a root that is no object, or arrays inside the root's arrays
    }
    bool key(string_t& name) override {
        if (_depth == 1 || _depth == kComponentDepth)
            _key = name;
        return true;
    }
    bool end_object() override {
        --_depth;
        if (_depth == kComponentDepth - 1 && _inComponents) {
            if (!_type || !_accepts(*_type))
                return true;
            if (!_badField)
                result = RootFieldFound{_value};
            return false;  // found, or found with a value only the full read can judge
        }
        return _depth > 0;
    }
    bool end_array() override {
        --_depth;
        // The root's components ended without an accepted one: the full read says so.
        return !(_depth == 1 && _inComponents);
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    static constexpr int kComponentDepth = 3;  // root object, components array, component object

    void StartComponent() {
        _type.reset();
        _value.reset();
        _badField = false;
        _key.clear();
    }
    /// An array or object inside a component: a value of the field (or of "type") that is not a scalar.
    bool Nested() {
        if (_depth == kComponentDepth) {
            if (_key == _field)
                _badField = true;
            if (_key == "type")
                _type.reset();
        }
        ++_depth;
        return true;
    }
    bool Scalar(bool whole) {
        if (_depth == kComponentDepth && _key == _field && !whole)
            _badField = true;
        return _depth >= 1;
    }
    bool Whole(number_integer_t value) {
        if (_depth != kComponentDepth || _key != _field)
            return Scalar(true);
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
            return Scalar(false);
        _value = static_cast<int32_t>(value);
        return true;
    }

    std::string_view _field;
    const std::function<bool(std::string_view)>& _accepts;
    int _depth = 0;
    bool _inComponents = false;
    std::string _key;
    std::optional<std::string> _type;
    std::optional<int32_t> _value;
    bool _badField = false;
};

}  // namespace

std::optional<RootFieldFound> ScanRootField(const std::string& text, std::string_view field,
                                            const std::function<bool(std::string_view type)>& accepts) {
    RootFieldReader reader(field, accepts);
    json::sax_parse(text, &reader);
    return reader.result;
}

}  // namespace Engine
