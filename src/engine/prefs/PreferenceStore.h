#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

/// Typed key/value settings that outlive the process.
///
/// Each key holds one value of one type (string, 32-bit int or 32-bit float); reading a key as
/// another type than it holds returns the default, as does reading an absent key. Writes change
/// the values at once but reach lasting storage only on `Save()`.
class PreferenceStore {
public:
    /// Stops being any engine context's store.
    virtual ~PreferenceStore();

    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defValue) const = 0;
    virtual int32_t GetInt(std::string_view key, int32_t defValue) const = 0;
    virtual float GetFloat(std::string_view key, float defValue) const = 0;

    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    /// Writes every pending change. On failure writes an error line to the engine log, keeps the
    /// changes pending so a later Save can retry, and returns false.
    virtual bool Save() = 0;
    virtual bool HasPendingChanges() const = 0;
    /// Whether changes can reach lasting storage: false from a failed save (or a store found
    /// read-only or locked) until a save succeeds. The values stay usable in memory either way.
    virtual bool IsWritable() const = 0;
    /// Where the values live, for messages about them: a file's path, say.
    virtual std::string Location() const { return "the preference store"; }
};

}  // namespace Engine
