// A kept picture with any bytes: reading it gives a sound picture or none, and never deletes a file
// that does not carry the cache's header; making room beside it deletes only the cache's own files.
// The first two bytes choose the size the picture is asked for; the rest is the file.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/RasterCache.h"
#include "engine/loop/EngineContext.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace {
constexpr char kSource[] = "<svg width='4' height='2'/>";

bool HasCacheHeader(const std::string& bytes) {
    return bytes.compare(0, 8, "CPRAST01") == 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::EngineContext context;  // each input is a run of its own
    if (size < 2)
        return 0;
    static Testing::TempFolder folder;
    const int width = 1 + data[0] % 16;
    const int height = 1 + data[1] % 16;
    const std::string file(reinterpret_cast<const char*>(data) + 2, size - 2);
    std::filesystem::remove_all(folder.Path() / "cache");
    // Room for the asked picture and a little more, so a later write must make room.
    Engine::RasterCache cache(folder.Path() / "cache", "Drawer 1",
                              40 + 2 * static_cast<uintmax_t>(width * height) * 4 + file.size());
    const std::filesystem::path kept = cache.FileFor(kSource, width, height);
    Testing::WriteTextFile(folder.Path() / "cache", kept.filename().string(), file);
    Testing::WriteTextFile(folder.Path() / "cache", "someone-else.png", file);

    std::vector<Engine::Color32> pixels(static_cast<size_t>(width * height));
    bool read = cache.Read(kSource, width, height, pixels);
    if (read && !std::filesystem::exists(kept))
        std::abort();  // a picture used is a picture kept
    if (!HasCacheHeader(file) && !std::filesystem::exists(kept))
        std::abort();  // not the cache's: never deleted

    cache.Write("another picture", width, height, pixels);
    cache.Write("a third picture", width, height, pixels);
    if (!std::filesystem::exists(folder.Path() / "cache" / "someone-else.png"))
        std::abort();
    if (!HasCacheHeader(file) && !std::filesystem::exists(kept))
        std::abort();
    return 0;
}
