#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace Checkpoint {

/// The game's one gateway to persistent values, over the engine's preference store. It holds no
/// values itself, and saves after every write so nothing is lost if the game is killed; writes that
/// belong together (a purchase, the end of a day) are saved together with Transaction.
class Storage {
public:
    Storage() = delete;

    /// Runs `writes` as one save: what they set reads back at once, but reaches the disk only when
    /// the outermost Transaction ends, all in one save, so a kill keeps all of it or none. What they
    /// announce through AfterSave is told after that save, in the order announced.
    static void Transaction(const std::function<void()>& writes);
    /// Runs `announce` now, or, inside a Transaction, once the transaction has been saved.
    static void AfterSave(std::function<void()> announce);

    static std::string GetString(std::string_view key, std::string_view defValue);
    static void SetString(std::string_view key, std::string_view value);
    static int32_t GetInt(std::string_view key, int32_t defValue);
    static void SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key, float defValue);
    static void SetFloat(std::string_view key, float value);

    /// Stored as the int 1 or 0; any other stored number reads false.
    static bool GetBool(std::string_view key, bool defValue);
    static void SetBool(std::string_view key, bool value);

    /// Stored as decimal numbers separated by single spaces. An absent key reads `defValues`; a
    /// stored text that does not parse whole reads empty, with a line in the log.
    static std::vector<int32_t> GetArray(std::string_view key, const std::vector<int32_t>& defValues);
    /// The numbers of a stored array that parse, in order, and the pieces that do not (empty pieces
    /// left out), for a list where one bad piece must not cost the others. An absent key reads
    /// `defValues`.
    struct ReadableArray {
        std::vector<int32_t> values;
        std::vector<std::string> unreadable;
    };
    static ReadableArray GetReadableArray(std::string_view key, const std::vector<int32_t>& defValues);
    static void SetArray(std::string_view key, const std::vector<int32_t>& values);
    /// Stores the numbers followed by `kept`, pieces read but not understood, as they were.
    static void SetArray(std::string_view key, const std::vector<int32_t>& values,
                         const std::vector<std::string>& kept);

    /// Where the values live (the store file's path), for messages about them.
    static std::string Location();

    /// Deletes every stored value. Does not save: the caller decides whether the wipe should last.
    static void Clear();

    static bool LicenseAgreementWasShown();
    static void SetLicenseAgreementWasShown(bool value);
    static bool SoundsEnabled();
    /// Saves, then raises OnSoundEnableChanged, even when the value did not change (inside a
    /// Transaction: after its save).
    static void SetSoundsEnabled(bool value);
    static bool VibroEnabled();
    /// Saves, then raises OnVibroEnableChanged, even when the value did not change (inside a
    /// Transaction: after its save).
    static void SetVibroEnabled(bool value);

    static Engine::Event<bool>& OnSoundEnableChanged();
    static Engine::Event<bool>& OnVibroEnableChanged();
};

}  // namespace Checkpoint
