#pragma once

#include <map>
#include <set>
#include <string>
#include <variant>

#include "engine/prefs/PreferenceStore.h"

namespace Engine {

using PreferenceValue = std::variant<std::string, int32_t, float>;

/// A store that keeps every value in memory and remembers what changed since the last save, so
/// reads never touch storage and a save writes only the difference. Subclasses decide what saving
/// means.
class CachedPreferenceStore : public PreferenceStore {
public:
    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view defValue) const override;
    int32_t GetInt(std::string_view key, int32_t defValue) const override;
    float GetFloat(std::string_view key, float defValue) const override;

    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    bool HasPendingChanges() const override;

protected:
    using Values = std::map<std::string, PreferenceValue, std::less<>>;
    using Keys = std::set<std::string, std::less<>>;

    /// Puts a value read from storage in place without making it a pending change.
    void LoadValue(std::string key, PreferenceValue value);

    const Values& AllValues() const { return _values; }
    /// Keys set or deleted since the last save; a changed key absent from AllValues() was deleted.
    const Keys& ChangedKeys() const { return _changedKeys; }
    /// Whether storage must be emptied before the changed keys are written.
    bool IsDeleteAllPending() const { return _deleteAllPending; }
    void MarkSaved();

private:
    void Set(std::string_view key, PreferenceValue value);
    const PreferenceValue* Find(std::string_view key) const;

    Values _values;
    Keys _changedKeys;
    bool _deleteAllPending = false;
};

}  // namespace Engine
