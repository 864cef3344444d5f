#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Checkpoint::Windows {

/// The text of `key` from the string table formatted with `values`; `fallback` (formatted the same
/// way) while the table lacks it, so a screen never shows a lookup's not-found text.
std::string LocalizedOr(std::string_view key, std::string_view fallback, const std::vector<std::string>& values = {});

/// Where a text speaks of a passenger: the key's variant for a woman ("<key>_female"), if the table
/// has one, else the key itself.
std::string PassengerKey(std::string_view key, bool female);

/// The key of one of the game screen's fixed phrases: "NICE DAY" → "phrase_nice_day".
std::string PhraseKey(std::string_view phrase);

}  // namespace Checkpoint::Windows
