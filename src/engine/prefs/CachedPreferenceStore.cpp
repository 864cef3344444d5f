/*
 * Serves reads from an in-memory map and records which keys differ from storage. Setters go
 * through Set, getters through Find, and both setting and deleting leave the key in
 * `_changedKeys`. A subclass's save empties storage first if `_deleteAllPending` is set, then
 * writes the changed keys, and calls MarkSaved only once that has succeeded.
 */
#include "engine/prefs/CachedPreferenceStore.h"

#include <utility>

namespace Engine {

bool CachedPreferenceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

std::string CachedPreferenceStore::GetString(std::string_view key, std::string_view defValue) const {
    const PreferenceValue* value = Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defValue);
}

int32_t CachedPreferenceStore::GetInt(std::string_view key, int32_t defValue) const {
    const PreferenceValue* value = Find(key);
    // The held type must match exactly: a key set to the float 5 gives the default here, with no
    // conversion.
    const int32_t* number = value ? std::get_if<int32_t>(value) : nullptr;
    return number ? *number : defValue;
}

float CachedPreferenceStore::GetFloat(std::string_view key, float defValue) const {
    const PreferenceValue* value = Find(key);
    const float* number = value ? std::get_if<float>(value) : nullptr;
    return number ? *number : defValue;
}

void CachedPreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void CachedPreferenceStore::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}

void CachedPreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void CachedPreferenceStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    // Deleting an absent key is not a change, so it causes no save.
    if (it == _values.end())
        return;
    _values.erase(it);
    _changedKeys.emplace(key);
}

void CachedPreferenceStore::DeleteAll() {
    _values.clear();
    // Emptying storage covers every earlier change.
    _changedKeys.clear();
    // Keys set after this are recorded as usual: DeleteAll and then setting "a" leaves the flag
    // and one changed key.
    _deleteAllPending = true;
}

bool CachedPreferenceStore::HasPendingChanges() const {
    return _deleteAllPending || !_changedKeys.empty();
}

void CachedPreferenceStore::LoadValue(std::string key, PreferenceValue value) {
    _values.insert_or_assign(std::move(key), std::move(value));
}

void CachedPreferenceStore::MarkSaved() {
    _changedKeys.clear();
    _deleteAllPending = false;
}

void CachedPreferenceStore::Set(std::string_view key, PreferenceValue value) {
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    // Marked even when the value is the same as before; a key set many times is still listed once.
    _changedKeys.emplace(key);
}

const PreferenceValue* CachedPreferenceStore::Find(std::string_view key) const {
    auto it = _values.find(key);
    // The pointer refers into the map and is good only until that entry is erased.
    return it == _values.end() ? nullptr : &it->second;
}

}  // namespace Engine
