#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
/// | an integer outside the range given for its key     | that value skipped with a warning (the
/// reader's default applies) |
class BrowserPreferenceStore final : public CachedPreferenceStore {
public:
    /// The integers a key may hold; anything else read under it is a damaged value.
    struct IntegerRange {
        std::string key;
        int32_t min;
        int32_t max;
    };

    /// A state larger than this is not ours: the game keeps a few dozen short values.
    static constexpr size_t kMaxBytes = 1 << 20;
    static constexpr int kFormat = 1;

    explicit BrowserPreferenceStore(std::unique_ptr<StorageSlot> slot, std::vector<IntegerRange> ranges = {});
    ~BrowserPreferenceStore() override;
    BrowserPreferenceStore(const BrowserPreferenceStore&) = delete;
    BrowserPreferenceStore& operator=(const BrowserPreferenceStore&) = delete;

    /// Writes the whole state when anything changed. The first failure after a working save writes an
    /// error line; later ones stay quiet until a save works again. Inside a batch it only notes the wish.
    bool Save() override;
    /// Between these, saves wait for EndBatch, which writes once: every change of one frame (a
    /// purchase's coins and its look) reaches the storage in one write, or none of it does.
    void BeginBatch() { _batching = true; }
    bool EndBatch();
    bool IsWritable() const override { return _writable; }

    /// The JSON text for the current values (what Save writes).
    std::string Serialize() const;

private:
    void Load();
    /// Returns false when `text` is not a state of ours at all.
    bool LoadText(const std::string& text, std::string& reason);
    /// Empty when `value` may be kept under `key`, otherwise why not.
    std::string OutOfRange(const std::string& key, const PreferenceValue& value) const;

    std::unique_ptr<StorageSlot> _slot;
    std::vector<IntegerRange> _ranges;
    bool _writable = true;
    bool _batching = false;
    bool _saveWanted = false;
};

}  // namespace Engine
