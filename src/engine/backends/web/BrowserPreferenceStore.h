#pragma once

#include <memory>

#include "engine/backends/web/StorageSlot.h"
#include "engine/prefs/CachedPreferenceStore.h"

namespace Engine {

/// Preferences kept in one slot of the browser's storage as one JSON text:
/// `{"format": 1, "values": {"Coins": {"i": 120}, "Name": {"s": "Ann"}, "Volume": {"f": 0.5}}}`.
///
/// The whole state is written at once on Save(), so a tab closed in the middle leaves the old state or
/// the new one, never a mix. Reading follows the desktop store's rules:
///
/// | found in the slot                                  | what happens                               |
/// |----------------------------------------------------|--------------------------------------------|
/// | nothing                                            | an empty store                             |
/// | a value of an unknown type, out of range, mistyped | that value skipped with a warning naming it |
/// | text that is not our JSON (or over kMaxBytes)      | set aside under another name, error line, empty
/// store | | storage that cannot be read or written             | played from memory, one error line |
class BrowserPreferenceStore final : public CachedPreferenceStore {
public:
    /// A state larger than this is not ours: the game keeps a few dozen short values.
    static constexpr size_t kMaxBytes = 1 << 20;
    static constexpr int kFormat = 1;

    explicit BrowserPreferenceStore(std::unique_ptr<StorageSlot> slot);
    ~BrowserPreferenceStore() override;
    BrowserPreferenceStore(const BrowserPreferenceStore&) = delete;
    BrowserPreferenceStore& operator=(const BrowserPreferenceStore&) = delete;

    /// Writes the whole state when anything changed. The first failure after a working save writes an
    /// error line; later ones stay quiet until a save works again.
    bool Save() override;
    bool IsWritable() const override { return _writable; }

    /// The JSON text for the current values (what Save writes).
    std::string Serialize() const;

private:
    void Load();
    /// Returns false when `text` is not a state of ours at all.
    bool LoadText(const std::string& text, std::string& reason);

    std::unique_ptr<StorageSlot> _slot;
    bool _writable = true;
};

}  // namespace Engine
