/*
 * Loads images in two steps: the size is read from the file's header at once, while the pixels
 * come later from the browser's asynchronous decoder. Load gives a texture a DecodedImage as its
 * source, ReadyToDraw asks for the missing pictures of a frame, and Decode copies the finished
 * pixels out. The C++ and JavaScript sides meet in one state object on Module, keyed by normalised
 * path. Urgent requests hold back the background queue until they end.
 */
#include "engine/backends/web/WebImageLoader.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/ImageFileInfo.h"
#include "engine/assets/ReadWholeFile.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelSource.h"
#include "engine/render/Texture.h"

// The page's decoded images by path. A path asked for by the game (urgent) starts decoding at once and
// counts as waiting until it ends; background paths are decoded two at a time while nothing waits.
// clang-format off
EM_JS(void, checkpoint_images_decode, (const char* pathList, int urgent), {
    var state = Module.checkpointImageState;
    if (!state) {
        // Made by the first request and kept for the page's life; the other functions treat its
        // absence as nothing asked for yet.
        state = Module.checkpointImageState = {
            records: new Map(), waiting: new Set(), queue: [], running: 0,
            start: function(path) {
                // Stored before decoding begins, so a second request finds it and starts no second
                // decode. Done with a null image means the decode failed.
                var record = {image: null, done: false};
                state.records.set(path, record);
                state.running++;
                // A blob has no file name to go by, and the browser needs the type to take the
                // bytes as SVG.
                var type = path.toLowerCase().endsWith(".svg") ? "image/svg+xml" : "image/png";
                var url = URL.createObjectURL(new Blob([FS.readFile(path)], {type: type}));
                var image = new Image();
                image.src = url;
                // The empty rejection handler turns a failure into a normal end, so a broken
                // picture also leaves the waiting set and cannot hold frames back for good.
                image.decode()
                    .then(function() { record.image = image; }, function() {})
                    .finally(function() {
                        URL.revokeObjectURL(url);
                        record.done = true;
                        state.running--;
                        // The path has to leave the waiting set, and the count has to drop, before
                        // pump looks at both.
                        state.waiting.delete(path);
                        state.pump();
                    });
            },
            pump: function() {
                // Urgent decodes are not limited to two but do count as running. With three of
                // them under way nothing is taken from the queue; when the last ends, two
                // background paths start.
                while (state.waiting.size === 0 && state.running < 2 && state.queue.length > 0) {
                    var next = state.queue.shift();
                    // An urgent request may have started this path while it stood in the queue, or
                    // it may be queued twice.
                    if (!state.records.has(next))
                        state.start(next);
                }
            }
        };
    }
    UTF8ToString(pathList).split("\n").forEach(function(path) {
        // The background list ends in a newline, which splits off an empty last entry.
        if (!path)
            return;
        if (!urgent) {
            state.queue.push(path);
            return;
        }
        var record = state.records.get(path);
        if (record && record.done)
            return;
        // A path already being decoded for the background is not started again; it only joins the
        // waiting set, so the frame's wait covers it too.
        state.waiting.add(path);
        if (!record)
            state.start(path);
    });
    state.pump();
});

// Answers 1 for a failed decode as well: a frame waits for the end of decoding, not for its
// success.
EM_JS(int, checkpoint_images_done, (const char* path), {
    var state = Module.checkpointImageState;
    var record = state && state.records.get(UTF8ToString(path));
    return record && record.done ? 1 : 0;
});

EM_JS(int, checkpoint_images_waiting, (), {
    return Module.checkpointImageState ? Module.checkpointImageState.waiting.size : 0;
});

// Draws the decoded image at width x height and copies its rows, bottom row first, to `pixels`.
// Returns 1 when drawn, 0 when the browser could not decode it, -1 while it is still being decoded.
EM_JS(int, checkpoint_images_rasterise, (const char* path, int width, int height, void* pixels), {
    var state = Module.checkpointImageState;
    var record = state && state.records.get(UTF8ToString(path));
    if (!record || !record.done)
        return -1;
    if (!record.image)
        return 0;
    var canvas =
        Module.checkpointImageCanvas || (Module.checkpointImageCanvas = document.createElement("canvas"));
    canvas.width = width;
    canvas.height = height;
    var context = canvas.getContext("2d", {willReadFrequently : true});
    context.clearRect(0, 0, width, height);
    context.drawImage(record.image, 0, 0, width, height);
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
bool IsImageFile(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // The character is taken as unsigned because tolower is undefined for negative values other
    // than EOF.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png" || extension == ".svg";
}

/// A texture's pixels from the page's decoded image, drawn at the size asked for.
class DecodedImage final : public PixelSource {
public:
    DecodedImage(std::string key, std::string fileName, bool scalable)
        : _key(std::move(key)), _fileName(std::move(fileName)), _scalable(scalable) {}

    /// Never throws (the renderer reads pixels mid-frame): a picture the browser cannot decode stays
    /// transparent, with an error line.
    void Decode(int width, int height, std::span<Color32> pixels) const override {
        // The page writes width * height * 4 bytes straight into the module's memory, so the span
        // must hold at least width * height colours.
        int result = checkpoint_images_rasterise(_key.c_str(), width, height, pixels.data());
        if (result == 0)
            Log::Error(_fileName + ": cannot be decoded by the browser");
        else if (result < 0)
            Log::Warning(_fileName + ": its pixels were read before the browser had decoded it");
    }
    bool Scalable() const override { return _scalable; }
    const std::string& FileName() const override { return _fileName; }

    /// Whether the browser is done with it; asks for it first, ahead of the background, when not.
    bool Decoded() const {
        // Once true the answer is kept, which saves a call into the page for each later draw.
        // Until then each call asks again, which is harmless: a running decode is not restarted.
        if (!_decoded) {
            _decoded = checkpoint_images_done(_key.c_str()) != 0;
            if (!_decoded)
                checkpoint_images_decode(_key.c_str(), 1);
        }
        return _decoded;
    }

private:
    mutable bool _decoded = false;
    std::string _key;
    std::string _fileName;
    bool _scalable;
};
}  // namespace

// A scale below 1 is raised to 1, so vector art is not made smaller than its design size.
WebImageLoader::WebImageLoader(float svgScale) : _svgScale(std::max(svgScale, 1.0f)) {}

LoadedImage WebImageLoader::Load(const std::filesystem::path& file) {
    std::string fileName = file.string();
    // The header alone gives the size and format, so the texture can be laid out before the
    // browser has decoded anything.
    ImageFileInfo info = ImageFileInfo::Read(ReadWholeFile(file), fileName, _svgScale);
    auto [width, height, scale] = info.SizeAt(_svgScale);
    auto texture = Texture::Create(width, height, file.stem().string());
    // Must be normalised just as DecodeInBackground does it: "art/../a.png" and "a.png" would
    // otherwise be two records and decode twice.
    std::string key = file.lexically_normal().string();
    texture->SetSource(
        std::make_shared<DecodedImage>(key, fileName, info.format == ImageFileInfo::Format::Svg));
    return {texture, scale};
}

bool WebImageLoader::ReadyToDraw(const DrawList& list) {
    // Decoded is called before the running result is tested, so the loop does not stop asking at
    // the first missing picture: all of the frame's pictures decode side by side.
    bool ready = true;
    for (const DrawPass& pass : list.Passes())
        for (const DrawCommand& command : list.CommandsOf(pass))
            if (const auto* image =
                    command.texture ? dynamic_cast<const DecodedImage*>(command.texture->Source()) : nullptr)
                ready = image->Decoded() && ready;
    return ready;
}

bool WebImageLoader::Waiting() {
    return checkpoint_images_waiting() > 0;
}

void WebImageLoader::DecodeInBackground(const std::filesystem::path& folder) {
    std::string paths;
    // A missing or unreadable folder ends the walk without an exception; the paths gathered up to
    // then are still queued.
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file() && IsImageFile(it->path()))
            paths += it->path().lexically_normal().string() + "\n";
    checkpoint_images_decode(paths.c_str(), 0);
}

}  // namespace Engine
