#include "engine/backends/web/LocalStorageSlot.h"

#include <emscripten/emscripten.h>
#include <cstdlib>
#include <memory>

// Each call returns a malloc'd UTF-8 string the caller frees: the value (read), the error, or the
// name a value was set aside under. Errors come back with a leading '!' so an empty value stays a value.
// clang-format off
EM_JS(char*, checkpoint_storage_read, (const char* key), {
    var result;
    try {
        var value = window.localStorage.getItem(UTF8ToString(key));
        result = value === null ? "" : "=" + value;
    } catch (e) {
        result = "!" + (e && e.name ? e.name + ": " + e.message : String(e));
    }
    var size = lengthBytesUTF8(result) + 1;
    var out = _malloc(size);
    stringToUTF8(result, out, size);
    return out;
});

EM_JS(char*, checkpoint_storage_write, (const char* key, const char* text, int length), {
    var result = "";
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text, length));
    } catch (e) {
        result = e && e.name ? e.name + ": " + e.message : String(e);
    }
    var size = lengthBytesUTF8(result) + 1;
    var out = _malloc(size);
    stringToUTF8(result, out, size);
    return out;
});
// clang-format on

namespace Engine {

namespace {
struct Freed {
    void operator()(char* text) const { std::free(text); }
};
using Owned = std::unique_ptr<char, Freed>;
}  // namespace

LocalStorageSlot::LocalStorageSlot(std::string key) : _key(std::move(key)) {}

std::optional<std::string> LocalStorageSlot::Read(std::string& error) {
    Owned result(checkpoint_storage_read(_key.c_str()));
    std::string text(result.get());
    if (text.empty())
        return std::nullopt;
    if (text[0] == '!') {
        error = text.substr(1);
        return std::nullopt;
    }
    return text.substr(1);
}

bool LocalStorageSlot::Write(std::string_view text, std::string& error) {
    Owned result(checkpoint_storage_write(_key.c_str(), text.data(), static_cast<int>(text.size())));
    error = result.get();
    return error.empty();
}

std::string LocalStorageSlot::SetAside(std::string_view text, std::string_view suffix) {
    std::string name = _key + "." + std::string(suffix);
    std::string error;
    Owned result(checkpoint_storage_write(name.c_str(), text.data(), static_cast<int>(text.size())));
    return *result.get() ? std::string() : name;
}

std::string LocalStorageSlot::Name() const {
    return "localStorage[\"" + _key + "\"]";
}

}  // namespace Engine
