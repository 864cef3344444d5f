#pragma once

#include <string>
#include <string_view>

namespace BaseModule::Localization {

/// The language part of a system language or locale, in lower case: "ru-RU", "RU" and "ru_UA" all
/// give "ru". Platforms and the command line write locales in all these forms.
std::string LanguageCode(std::string_view language);

}  // namespace BaseModule::Localization
