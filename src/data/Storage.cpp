#include "data/Storage.h"

#include <charconv>
#include <string>

#include "data/PreferenceKeys.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace Checkpoint {

namespace {

Engine::PreferenceStore& Store() {
    return Engine::Preferences::Store();
}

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
        if (!text.empty() && text.front() == '-')
            return false;
    }
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, result);
    return error == std::errc{} && stop == end;
}

void SaveNow() {
    Store().Save();
}

}  // namespace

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
    // Every space splits, so doubled, leading or trailing spaces give empty pieces, which fail.
    size_t start = 0;
    for (;;) {
        size_t space = text.find(' ', start);
        int32_t value = 0;
        if (!ParseInt32(std::string_view(text).substr(start, space - start), value)) {
            Engine::Log::Info("Problem with parse int array");
            return {};
        }
        values.push_back(value);
        if (space == std::string::npos)
            return values;
        start = space + 1;
    }
}

void Storage::SetArray(std::string_view key, const std::vector<int32_t>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += ' ';
        text += std::to_string(values[i]);
    }
    SetString(key, text);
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
    OnSoundEnableChanged().Raise(value);
}

bool Storage::VibroEnabled() {
    return GetBool(PreferenceKeys::VibroEnabled, true);
}

void Storage::SetVibroEnabled(bool value) {
    SetBool(PreferenceKeys::VibroEnabled, value);
    OnVibroEnableChanged().Raise(value);
}

Engine::Event<bool>& Storage::OnSoundEnableChanged() {
    static Engine::Event<bool> event;
    return event;
}

Engine::Event<bool>& Storage::OnVibroEnableChanged() {
    static Engine::Event<bool> event;
    return event;
}

}  // namespace Checkpoint
