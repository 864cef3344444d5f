/*
 * Reads and writes persistent values through the engine's preference store and decides when they
 * reach the disk. Every typed setter ends in a store write followed by SaveNow, which saves at
 * once unless a transaction is open. The nesting depth and the waiting announcements sit together
 * in one OpenTransaction service of the current engine context, so Transaction, AfterSave and
 * SaveNow all see the same state. Number lists are kept as one space-separated text: JoinArray
 * builds it, and ForEachPiece with ParseInt32 takes it apart again for both array readers.
 */
#include "data/Storage.h"

#include <charconv>
#include <string>
#include <utility>

#include "data/PreferenceKeys.h"
#include "engine/core/Log.h"
#include "engine/loop/EngineContext.h"
#include "engine/prefs/Preferences.h"

namespace Checkpoint {

namespace {

Engine::PreferenceStore& Store() {
    return Engine::Preferences::Store();
}

// The plain space is left out because ParseInt32 gets its text from ForEachPiece, which has
// already split at every space.
bool IsPaddingSpace(char c) {
    return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// Plain decimal: white space around it, an optional sign, ASCII digits, within 32 bits.
bool ParseInt32(std::string_view text, int32_t& result) {
    while (!text.empty() && IsPaddingSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsPaddingSpace(text.back()))
        text.remove_suffix(1);
    // from_chars reads a minus sign but not a plus.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus here and then read as -5.
        if (!text.empty() && text.front() == '-')
            return false;
    }
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, result);
    // Both tests are needed: "12x" parses 12 without error but stops before the end, while
    // "2147483648" is consumed whole and reports an out-of-range error. Empty text fails as an
    // invalid argument.
    return error == std::errc{} && stop == end;
}

// State shared by nested transactions: `depth` counts the Transaction calls now running, and
// `announcements` holds what AfterSave put off until the outermost one has saved.
struct OpenTransaction {
    int depth = 0;
    std::vector<std::function<void()>> announcements;
};

OpenTransaction& Open() {
    return Engine::EngineContext::Current().Services().Get<OpenTransaction>();
}

// Inside a transaction this does nothing, since the outermost Transaction makes the one save
// itself.
void SaveNow() {
    if (Open().depth == 0)
        Store().Save();
}

/// The pieces of a stored array: split at every space, nothing trimmed.
template <class Piece>
void ForEachPiece(std::string_view text, Piece piece) {
    size_t start = 0;
    for (;;) {
        size_t space = text.find(' ', start);
        // For the last piece `space` is npos, and substr cuts the oversized count down to what is
        // left. "3 14" gives "3" from position 0, then "14" from position 2. Empty text still
        // gives one empty piece. A callback that returns false ends the walk early.
        if (!piece(text.substr(start, space - start)) || space == std::string_view::npos)
            return;
        start = space + 1;
    }
}

// Values come first and kept pieces after them, whatever their order was when read: {3, 14} with
// {"x7"} gives "3 14 x7". With nothing in either list the text is empty.
std::string JoinArray(const std::vector<int32_t>& values, const std::vector<std::string>& kept) {
    std::string text;
    auto append = [&text](std::string_view piece) {
        if (!text.empty())
            text += ' ';
        text += piece;
    };
    for (int32_t value : values)
        append(std::to_string(value));
    for (const std::string& piece : kept)
        append(piece);
    return text;
}

}  // namespace

void Storage::Transaction(const std::function<void()>& writes) {
    OpenTransaction& open = Open();
    // Raised before `writes` runs, so that the setters called in it find a depth above 0 and leave
    // the saving to this function.
    ++open.depth;
    try {
        writes();
    } catch (...) {
        // What was written stays in memory and is saved with the next save; nothing is announced.
        if (--open.depth == 0)
            open.announcements.clear();
        // The depth has been lowered by now, so an outer transaction that catches this carries on
        // with the right count. It also keeps the announcements queued so far, because they are
        // cleared only at depth 0.
        throw;
    }
    // An inner transaction neither saves nor announces. With two nested calls the depth goes 1, 2,
    // then back to 1 here and returns; the outer call reaches 0 and goes on to save.
    if (--open.depth > 0)
        return;
    Store().Save();
    // Taken first: an announcement's listener may begin a transaction of its own.
    std::vector<std::function<void()>> announcements = std::exchange(open.announcements, {});
    // The depth is 0 while these run, so a setter called by a listener saves at once and its own
    // announcement is made immediately, ahead of the rest of this list.
    for (const std::function<void()>& announce : announcements)
        announce();
}

// Callers write their value first and call this second. Outside a transaction the setter has then
// already saved, so announcing at once still comes after the save.
void Storage::AfterSave(std::function<void()> announce) {
    OpenTransaction& open = Open();
    if (open.depth == 0)
        announce();
    else
        open.announcements.push_back(std::move(announce));
}

std::string Storage::GetString(std::string_view key, std::string_view defValue) {
    return Store().GetString(key, defValue);
}

void Storage::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
    SaveNow();
}

int32_t Storage::GetInt(std::string_view key, int32_t defValue) {
    return Store().GetInt(key, defValue);
}

void Storage::SetInt(std::string_view key, int32_t value) {
    Store().SetInt(key, value);
    SaveNow();
}

float Storage::GetFloat(std::string_view key, float defValue) {
    return Store().GetFloat(key, defValue);
}

void Storage::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
    SaveNow();
}

bool Storage::GetBool(std::string_view key, bool defValue) {
    // The default goes through the same 1 or 0 form, so an absent key gives back `defValue`
    // unchanged.
    return GetInt(key, defValue ? 1 : 0) == 1;
}

void Storage::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

std::vector<int32_t> Storage::GetArray(std::string_view key, const std::vector<int32_t>& defValues) {
    if (!Store().HasKey(key))
        return defValues;
    std::string text = GetString(key, "");
    std::vector<int32_t> values;
    bool parsed = true;
    // Every space splits, so doubled, leading or trailing spaces give empty pieces, which fail.
    ForEachPiece(text, [&](std::string_view piece) {
        int32_t value = 0;
        // Overwritten for each piece, yet a failure is not lost: returning false stops the walk,
        // so `parsed` stays false. For "1 x 3" the walk ends at "x" and the 1 already collected is
        // thrown away.
        parsed = ParseInt32(piece, value);
        values.push_back(value);
        return parsed;
    });
    if (parsed)
        return values;
    Engine::Log::Info("Problem with parse int array");
    // A damaged list reads empty instead of `defValues`, which are only for an absent key.
    return {};
}

Storage::ReadableArray Storage::GetReadableArray(std::string_view key,
                                                 const std::vector<int32_t>& defValues) {
    if (!Store().HasKey(key))
        return {defValues, {}};
    ReadableArray array;
    // The pieces are views into the temporary string from GetString, which lives until this whole
    // call ends. Whatever must outlast it is copied, as `unreadable` does by building strings.
    ForEachPiece(GetString(key, ""), [&](std::string_view piece) {
        int32_t value = 0;
        if (ParseInt32(piece, value))
            array.values.push_back(value);
        else if (!piece.empty())
            array.unreadable.emplace_back(piece);
        return true;
    });
    return array;
}

void Storage::SetArray(std::string_view key, const std::vector<int32_t>& values) {
    SetString(key, JoinArray(values, {}));
}

void Storage::SetArray(std::string_view key, const std::vector<int32_t>& values,
                       const std::vector<std::string>& kept) {
    SetString(key, JoinArray(values, kept));
}

std::string Storage::Location() {
    return Store().Location();
}

void Storage::Clear() {
    Store().DeleteAll();
}

bool Storage::LicenseAgreementWasShown() {
    return GetBool(PreferenceKeys::LicenseAgreementShown, false);
}

void Storage::SetLicenseAgreementWasShown(bool value) {
    SetBool(PreferenceKeys::LicenseAgreementShown, value);
}

bool Storage::SoundsEnabled() {
    return GetBool(PreferenceKeys::SoundsEnabled, true);
}

void Storage::SetSoundsEnabled(bool value) {
    SetBool(PreferenceKeys::SoundsEnabled, value);
    // The lambda holds its own copy of `value`, so switching sounds off and on in one transaction
    // raises false and then true, not the final setting twice.
    AfterSave([value] { OnSoundEnableChanged().Raise(value); });
}

bool Storage::VibroEnabled() {
    return GetBool(PreferenceKeys::VibroEnabled, true);
}

void Storage::SetVibroEnabled(bool value) {
    SetBool(PreferenceKeys::VibroEnabled, value);
    AfterSave([value] { OnVibroEnableChanged().Raise(value); });
}

namespace {
/// The settings' listeners of this run.
struct SettingEvents {
    Engine::Event<bool> soundEnableChanged;
    Engine::Event<bool> vibroEnableChanged;
};

SettingEvents& Events() {
    return Engine::EngineContext::Current().Services().Get<SettingEvents>();
}
}  // namespace

Engine::Event<bool>& Storage::OnSoundEnableChanged() {
    return Events().soundEnableChanged;
}

Engine::Event<bool>& Storage::OnVibroEnableChanged() {
    return Events().vibroEnableChanged;
}

}  // namespace Checkpoint
