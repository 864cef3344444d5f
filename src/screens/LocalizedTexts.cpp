/*
 * Turns string-table keys into the texts that screens show. PassengerKey picks a key and
 * LocalizedOr resolves it; both ask LocalizationManager whether an entry exists, so a missing
 * variant drops to the plain key and a missing key to the fallback text.
 */
#include "screens/LocalizedTexts.h"

#include <cctype>

#include "base/localization/LocalizationManager.h"
#include "engine/core/Format.h"

namespace Checkpoint::Windows {

using BaseModule::Localization::LocalizationManager;

std::string LocalizedOr(std::string_view key, std::string_view fallback, const std::vector<std::string>& values) {
    if (LocalizationManager::HasLocalizedValue(key))
        return LocalizationManager::GetLocalizedValueOf(key, values);
    return Engine::FormatExact(fallback, values);
}

std::string PassengerKey(std::string_view key, bool female) {
    std::string variant = std::string(key) + "_female";
    return female && LocalizationManager::HasLocalizedValue(variant) ? variant : std::string(key);
}

std::string PhraseKey(std::string_view phrase) {
    std::string key = "phrase_";
    // Characters map one to one, so two spaces give two underscores and punctuation stays. The
    // cast to unsigned char is needed because std::tolower is undefined for negative values.
    for (char c : phrase)
        key.push_back(c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return key;
}

}  // namespace Checkpoint::Windows
