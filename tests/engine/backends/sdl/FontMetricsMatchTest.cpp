// The metrics the engine fits texts with are the fonts the desktop draws with: a text is drawn as
// wide and as tall as it was measured, so a text that fits its frame when measured fits it drawn.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/backends/sdl/FontLocator.h"
#include "engine/backends/sdl/SdlTextCache.h"
#include "engine/render/TextFit.h"

namespace Engine {
namespace {

TEST(FontMetricsMatchTest, DrawnTextsAreAsWideAndTallAsTheEngineMeasuredThem) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    {
        SdlTextCache cache(renderer, FontLocator::Find("DejaVuSans.ttf", FontLocator::DefaultFolders()),
                           FontLocator::Find("DejaVuSans-Bold.ttf", FontLocator::DefaultFolders()));
        const char* texts[] = {"DAY 12", "Tools are not allowed", "ЗАПРЕЩЁННЫЕ ПРЕДМЕТЫ", "Не хватает монет",
                               "5\u20138 passengers", "Wj fy AV To", "\u2714 ВЕРНО", "Line one\nand two"};
        for (const char* text : texts)
            for (int size : {12, 20, 33, 44, 80})
                for (bool bold : {false, true}) {
                    SCOPED_TRACE(std::string(text) + " at " + std::to_string(size) + (bold ? " bold" : ""));
                    FittedText measured = FitText(text, 1e6f, 1e6f, {static_cast<float>(size), 0, false, bold});
                    const SdlTextCache::Entry* drawn = cache.Get(text, size, bold, 0, 1, 1);
                    ASSERT_NE(drawn, nullptr);
                    EXPECT_LE(drawn->width, std::ceil(measured.width) + 1) << "never wider than measured";
                    EXPECT_GE(drawn->width, std::floor(measured.width) - 2);
                    EXPECT_LE(drawn->height, std::ceil(measured.height) + measured.lines);
                    EXPECT_GE(drawn->height, std::floor(measured.height));
                }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace Engine
