// The preference store with any bytes as its file: it opens (setting a broken file aside), the game's
// reads work on it, and a value written and saved reads back after reopening. The same bytes, as a
// stored integer list, parse exactly as an independent reading says they should.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/PreferenceKeys.h"
#include "data/Storage.h"
#include "engine/loop/EngineContext.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace {

namespace Keys = Checkpoint::PreferenceKeys;

void Require(bool condition) {
    if (!condition)
        std::abort();
}

/// The list as the stored format defines it, read another way: split on every space; each piece is
/// optional padding (tab, line feed, vertical tab, form feed, carriage return), an optional sign,
/// ASCII digits and padding again, within 32 bits; any other piece spoils the whole list.
std::optional<std::vector<int32_t>> ExpectedList(const std::string& text) {
    std::vector<int32_t> values;
    std::string piece;
    for (size_t at = 0;; ++at) {
        if (at < text.size() && text[at] != ' ') {
            piece += text[at];
            continue;
        }
        std::string_view padding = "\t\n\v\f\r";
        size_t first = piece.find_first_not_of(padding);
        size_t last = piece.find_last_not_of(padding);
        if (first == std::string::npos)
            return std::nullopt;
        std::string core = piece.substr(first, last - first + 1);
        size_t digits = core[0] == '+' || core[0] == '-' ? 1 : 0;
        if (digits == core.size() || core.find_first_not_of("0123456789", digits) != std::string::npos)
            return std::nullopt;
        errno = 0;
        long long value = std::strtoll(core.c_str(), nullptr, 10);
        if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
            return std::nullopt;
        values.push_back(static_cast<int32_t>(value));
        piece.clear();
        if (at >= text.size())
            return values;
    }
}

void CheckIntegerList(const std::string& text) {
    Engine::MemoryPreferenceStore store;
    Engine::EngineContext::Current().preferences = &store;
    store.SetString("list", text);
    std::optional<std::vector<int32_t>> expected = ExpectedList(text);
    Require(Checkpoint::Storage::GetArray("list", {99}) == expected.value_or(std::vector<int32_t>{}));
}

void CheckStoreFile(const std::string& bytes) {
    static Testing::TempFolder folder;
    std::filesystem::remove_all(folder.Path() / "store");
    Testing::WriteTextFile(folder.Path(), "store/prefs.sqlite", bytes);
    const std::string path = (folder.Path() / "store/prefs.sqlite").string();
    {
        std::unique_ptr<Engine::SqlitePreferenceStore> store = Engine::SqlitePreferenceStore::Open(path);
        Engine::EngineContext::Current().preferences = store.get();
        for (std::string_view key : {Keys::LicenseAgreementShown, Keys::CurrentLevel, Keys::Coins,
                                     Keys::OfficerUniform, Keys::Desktop, Keys::PurchasedItems}) {
            store->GetString(key, "");
            store->GetInt(key, 0);
            store->GetFloat(key, 0);
        }
        Checkpoint::Storage::GetArray(Keys::PurchasedItems, {});
        Checkpoint::Storage::SetInt("fuzz_probe", 42);
    }
    std::unique_ptr<Engine::SqlitePreferenceStore> reopened = Engine::SqlitePreferenceStore::Open(path);
    Require(reopened->GetInt("fuzz_probe", 0) == 42);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::EngineContext context;  // each input is a run of its own
    std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckIntegerList(bytes);
    CheckStoreFile(bytes);
    return 0;
}
