#pragma once

#include <string>
#include <string_view>

namespace BaseModule::Localization {

/// The UTF-8 text with every letter in upper case, Cyrillic and other scripts included (Unicode's
/// simple case mapping). Bytes that are not valid UTF-8 are kept as they are.
std::string UpperCase(std::string_view text);

}  // namespace BaseModule::Localization
