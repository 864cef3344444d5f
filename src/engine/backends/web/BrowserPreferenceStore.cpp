/*
 * Loads typed preferences from one JSON text in a storage slot and writes them all back as one
 * text. The constructor loads: each entry passes ReadValue and then OutOfRange before it enters
 * the cache, and a text unusable as a whole is set aside. Save serializes the cache and marks it
 * saved only after the slot accepts the write. The batching flags delay that write until EndBatch,
 * while _writable remembers whether storage last worked and keeps repeated failures out of the
 * log.
 */
#include "engine/backends/web/BrowserPreferenceStore.h"

#include <chrono>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
using Json = nlohmann::json;

// A damaged state could hold thousands of bad values; the log names the first few.
constexpr size_t kSkippedValueWarnings = 10;
// Keys and texts longer than this are not the game's.
constexpr size_t kMaxKeyBytes = 256;
constexpr size_t kMaxTextBytes = 64 * 1024;

// libc++ 14 has no std::bit_cast.
float FloatFromBits(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Inverse of FloatFromBits, so a float survives a save and load bit for bit: 0.5 is stored as
// 1056964608.
uint32_t BitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

/// The value, or an empty optional with `problem` set.
std::optional<PreferenceValue> ReadValue(const Json& entry, std::string& problem) {
    // Exactly one member is allowed, its key being the type tag, as in {"i": 120}.
    if (!entry.is_object() || entry.size() != 1) {
        problem = "not a typed value";
        return std::nullopt;
    }
    auto first = entry.begin();
    const std::string& tag = first.key();
    const Json& value = first.value();
    if (tag == "s" && value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text.size() > kMaxTextBytes) {
            problem = "text longer than " + std::to_string(kMaxTextBytes) + " bytes";
            return std::nullopt;
        }
        return PreferenceValue(text);
    }
    if (tag == "i" && value.is_number_integer()) {
        int64_t number = value.get<int64_t>();
        // An unsigned number above the int64 maximum would turn negative in the conversion:
        // 18446744073709551615 would become -1 and pass the range check below. Clamping it to the
        // maximum makes that check refuse it.
        if (value.is_number_unsigned() &&
            value.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
            number = std::numeric_limits<int64_t>::max();
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
            problem = "integer out of the 32-bit range";
            return std::nullopt;
        }
        return PreferenceValue(static_cast<int32_t>(number));
    }
    // Floats are kept as their bit pattern: JSON has no NaN or infinity.
    if (tag == "f" && value.is_number_unsigned() &&
        value.get<uint64_t>() <= std::numeric_limits<uint32_t>::max())
        return PreferenceValue(FloatFromBits(value.get<uint32_t>()));
    problem = "unknown type \"" + tag + "\" or a value that does not match it";
    return std::nullopt;
}

// Cuts a key to kMaxKeyBytes and turns control bytes into '?', so a damaged key cannot break up a
// log line. The unsigned cast keeps bytes from 0x80 up, as in UTF-8 text, from counting as
// negative and being replaced.
std::string Printable(std::string_view key) {
    std::string out;
    for (char c : key.substr(0, kMaxKeyBytes))
        out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
    return out;
}
}  // namespace

BrowserPreferenceStore::BrowserPreferenceStore(std::unique_ptr<StorageSlot> slot,
                                               std::vector<IntegerRange> ranges)
    : _slot(std::move(slot)), _ranges(std::move(ranges)) {
    Load();
}

BrowserPreferenceStore::~BrowserPreferenceStore() {
    if (HasPendingChanges())
        Save();
}

void BrowserPreferenceStore::Load() {
    std::string error;
    std::optional<std::string> text = _slot->Read(error);
    // An error is told apart from an empty slot, which also gives no text but leaves the store
    // writable.
    if (!error.empty()) {
        _writable = false;
        Log::Error(
            Format("Preferences cannot be read from {0}: {1}; playing from memory", _slot->Name(), error));
        return;
    }
    if (!text)
        return;
    std::string reason;
    if (LoadText(*text, reason))
        return;
    auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The old text is copied to another name first, because the next successful Save replaces what
    // the slot holds. The seconds in the suffix keep copies from different times apart.
    std::string aside = _slot->SetAside(*text, "unreadable-" + std::to_string(seconds));
    Log::Error(Format("Preferences in {0} cannot be used ({1}); {2}, starting from an empty store",
                      _slot->Name(), reason,
                      aside.empty() ? std::string("they could not be kept") : "kept as " + aside));
}

bool BrowserPreferenceStore::LoadText(const std::string& text, std::string& reason) {
    if (text.size() > kMaxBytes) {
        reason = "larger than " + std::to_string(kMaxBytes) + " bytes";
        return false;
    }
    // With exceptions turned off by the last argument, bad JSON comes back as a discarded value,
    // tested next.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        reason = "not a JSON object";
        return false;
    }
    auto format = root.find("format");
    auto values = root.find("values");
    // The end() tests come first, since neither iterator may be dereferenced when its member is
    // absent.
    if (format == root.end() || *format != kFormat || values == root.end() || !values->is_object()) {
        reason = "not format " + std::to_string(kFormat) + " with values";
        return false;
    }
    size_t skipped = 0;
    for (const auto& [key, entry] : values->items()) {
        std::string problem;
        std::optional<PreferenceValue> value;
        if (key.size() > kMaxKeyBytes)
            problem = "key longer than " + std::to_string(kMaxKeyBytes) + " bytes";
        else
            value = ReadValue(entry, problem);
        // Runs only for a value that was read, so the problem set by ReadValue or the key check is
        // not overwritten. An empty answer means the value is in range.
        if (value && !(problem = OutOfRange(key, *value)).empty())
            value.reset();
        if (value) {
            LoadValue(key, std::move(*value));
        } else if (++skipped <= kSkippedValueWarnings) {
            Log::Warning(
                Format("Skipped the preference \"{0}\" in {1}: {2}", Printable(key), _slot->Name(), problem));
        }
    }
    // With 13 bad values, ten are named above and this line reports 3 more.
    if (skipped > kSkippedValueWarnings)
        Log::Warning(
            Format("Skipped {0} more preferences in {1}", skipped - kSkippedValueWarnings, _slot->Name()));
    return true;
}

// Both ends of a range are allowed. Texts, floats and keys without a range pass unchecked.
std::string BrowserPreferenceStore::OutOfRange(const std::string& key, const PreferenceValue& value) const {
    const auto* number = std::get_if<int32_t>(&value);
    for (const IntegerRange& range : _ranges)
        if (range.key == key && number && (*number < range.min || *number > range.max))
            return Format("{0} is outside {1} to {2}", *number, range.min, range.max);
    return {};
}

std::string BrowserPreferenceStore::Serialize() const {
    Json values = Json::object();
    for (const auto& [key, value] : AllValues()) {
        if (const auto* text = std::get_if<std::string>(&value))
            values[key] = {{"s", *text}};
        else if (const auto* number = std::get_if<int32_t>(&value))
            values[key] = {{"i", *number}};
        else
            values[key] = {{"f", BitsOf(std::get<float>(value))}};
    }
    // Bytes that are not UTF-8 are replaced rather than refused: a save must not throw.
    return Json{{"format", kFormat}, {"values", values}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Batching must end before Save is called, or Save would only note the wish again. The exchange
// clears the wish, so the next batch starts without one; when no save was asked for, the result is
// the last known state of the storage.
bool BrowserPreferenceStore::EndBatch() {
    _batching = false;
    return std::exchange(_saveWanted, false) ? Save() : _writable;
}

bool BrowserPreferenceStore::Save() {
    if (_batching) {
        _saveWanted = true;
        // Nothing has been written yet, so this only tells whether the storage worked last time.
        return _writable;
    }
    if (!HasPendingChanges())
        return true;
    std::string error;
    if (!_slot->Write(Serialize(), error)) {
        // Logs only on the change from working to failing; _writable is cleared afterwards for
        // that reason.
        if (_writable)
            Log::Error(Format("Preferences cannot be saved to {0}: {1}; keeping them in memory",
                              _slot->Name(), error));
        _writable = false;
        return false;
    }
    _writable = true;
    // Reached only after a successful write, so changes from a failed one stay pending and a later
    // Save tries them again.
    MarkSaved();
    return true;
}

}  // namespace Engine
