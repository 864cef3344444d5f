#include "engine/backends/web/WebImageLoader.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/assets/ImageFileInfo.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/ReadWholeFile.h"
#include "engine/render/Texture.h"

// Decodes the files (one path a line) into Image elements kept by path; the page may show progress
// through Module.onImageProgress(done, total).
// clang-format off
EM_JS(void, checkpoint_images_decode, (const char* pathList), {
    var paths = UTF8ToString(pathList).split("\n").filter(function(p) { return p.length > 0; });
    Module.checkpointImages = Module.checkpointImages || new Map();
    var done = 0;
    var failed = 0;
    function finish() {
        done++;
        if (Module.onImageProgress)
            Module.onImageProgress(done, paths.length);
        if (done === paths.length)
            _checkpoint_web_images_ready(failed);
    }
    if (paths.length === 0) {
        _checkpoint_web_images_ready(0);
        return;
    }
    paths.forEach(function(path) {
        var type = path.toLowerCase().endsWith(".svg") ? "image/svg+xml" : "image/png";
        var url = URL.createObjectURL(new Blob([FS.readFile(path)], {
            type:
                type
        }));
        var image = new Image();
        image.src = url;
        image.decode()
            .then(
                function() { Module.checkpointImages.set(path, image); }, function() { failed++; })
            .finally(function() {
                URL.revokeObjectURL(url);
                finish();
            });
    });
});
// clang-format on

// Draws the decoded image at width x height and copies its rows, bottom row first, to `pixels`.
// Returns 0 when the image was not decoded.
// clang-format off
EM_JS(int, checkpoint_images_rasterise, (const char* path, int width, int height, void* pixels), {
    var image = Module.checkpointImages && Module.checkpointImages.get(UTF8ToString(path));
    if (!image)
        return 0;
    var canvas =
        Module.checkpointImageCanvas || (Module.checkpointImageCanvas = document.createElement("canvas"));
    canvas.width = width;
    canvas.height = height;
    var context = canvas.getContext("2d", {willReadFrequently : true});
    context.clearRect(0, 0, width, height);
    context.drawImage(image, 0, 0, width, height);
    var data = context.getImageData(0, 0, width, height).data;
    var rowBytes = width * 4;
    for (var row = 0; row < height; row++)
        HEAPU8.set(data.subarray(row * rowBytes, (row + 1) * rowBytes),
                   pixels + (height - 1 - row) * rowBytes);
    return 1;
});
// clang-format on

namespace Engine {

namespace {
std::function<void(int)>& ReadyCallback() {
    static std::function<void(int)> ready;
    return ready;
}

bool IsImageFile(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png" || extension == ".svg";
}
}  // namespace

WebImageLoader::WebImageLoader(float svgScale) : _svgScale(std::max(svgScale, 1.0f)) {}

void WebImageLoader::Prepare(const std::filesystem::path& folder, std::function<void(int)> ready) {
    std::string paths;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file() && IsImageFile(it->path()))
            paths += it->path().lexically_normal().string() + "\n";
    ReadyCallback() = std::move(ready);
    checkpoint_images_decode(paths.c_str());
}

void WebImageLoader::FinishPreparing(int failed) {
    if (auto ready = std::exchange(ReadyCallback(), nullptr))
        ready(failed);
}

LoadedImage WebImageLoader::Load(const std::filesystem::path& file) {
    std::string fileName = file.string();
    ImageFileInfo info = ImageFileInfo::Read(ReadWholeFile(file), fileName, _svgScale);
    auto [width, height, scale] = info.SizeAt(_svgScale);
    auto texture = Texture::Create(width, height, file.stem().string());
    std::string key = file.lexically_normal().string();
    if (!checkpoint_images_rasterise(key.c_str(), width, height, texture->MutablePixels().data()))
        throw LoadError(fileName + ": cannot be decoded by the browser");
    return {texture, scale};
}

}  // namespace Engine

extern "C" EMSCRIPTEN_KEEPALIVE void checkpoint_web_images_ready(int failed) {
    Engine::WebImageLoader::FinishPreparing(failed);
}
