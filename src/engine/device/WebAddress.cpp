/*
 * Tests an address by its prefix alone, ignoring the scheme's case; the rest is not parsed.
 */
#include "engine/device/WebAddress.h"

#include <cctype>

namespace Engine {

bool IsWebAddress(std::string_view url) {
    auto startsWith = [url](std::string_view scheme) {
        if (url.size() <= scheme.size())
            return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i])
                return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

}  // namespace Engine
