/*
 * Keeps what precedes the first separator, in lower case; without one, `npos` makes `substr` take
 * everything.
 */
#include "base/localization/LanguageCode.h"

#include <cctype>

namespace BaseModule::Localization {

std::string LanguageCode(std::string_view language) {
    std::string code(language.substr(0, language.find_first_of("-_.@")));
    // `tolower` is undefined for negative values, hence the unsigned cast.
    for (char& c : code)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

}  // namespace BaseModule::Localization
