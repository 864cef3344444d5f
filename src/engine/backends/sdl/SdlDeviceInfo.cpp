/*
 * Asks SDL and the environment for the per-user data folder and the user's first language, copying
 * each answer into a C++ value before SDL's own memory is freed.
 */
#include "engine/backends/sdl/SdlDeviceInfo.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace Engine {

std::filesystem::path SdlDeviceInfo::DataFolder() {
    // An empty XDG_DATA_HOME makes SDL answer with the filesystem root; treat it as unset.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && !*xdg)
        unsetenv("XDG_DATA_HOME");
    char* path = SDL_GetPrefPath("", "checkpoint");
    if (!path)
        throw std::runtime_error(std::string("No per-user data folder: ") + SDL_GetError());
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

std::string SdlDeviceInfo::PreferredLanguage() {
    std::string code = "en";
    // SDL ends the list with an entry whose language is null, so an empty list leaves "en"
    // standing. The list is one allocation, freed once.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            code = locales[0].language;
            for (char& c : code)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        SDL_free(locales);
    }
    return code;
}

}  // namespace Engine
