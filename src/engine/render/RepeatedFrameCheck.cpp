#include "engine/render/RepeatedFrameCheck.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {
/// Appends the bytes of plain values; what a frame draws becomes one string to compare.
class Bytes {
public:
    explicit Bytes(std::string& into) : _into(into) { _into.clear(); }

    template <class T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        _into.append(reinterpret_cast<const char*>(&value), sizeof(T));
    }
    template <class T>
    void AddAll(std::span<const T> values) {
        static_assert(std::is_trivially_copyable_v<T>);
        Add(values.size());
        _into.append(reinterpret_cast<const char*>(values.data()), values.size_bytes());
    }
    void Add(std::string_view text) {
        Add(text.size());
        _into.append(text);
    }

private:
    std::string& _into;
};
}  // namespace

bool RepeatedFrameCheck::Repeats(const DrawList& list, int outputWidth, int outputHeight) {
    Bytes bytes(_next);
    bytes.Add(outputWidth);
    bytes.Add(outputHeight);
    for (const DrawPass& pass : list.Passes()) {
        bytes.Add(pass.viewport);
        bytes.Add(pass.clearColor.has_value());
        bytes.Add(pass.clearColor.value_or(Color{}));
        bytes.Add(pass.commandCount);
        for (const DrawCommand& command : list.CommandsOf(pass)) {
            bytes.Add(command.kind);
            bytes.Add(command.blend);
            bytes.Add(command.clip.has_value());
            bytes.Add(command.clip.value_or(Rect{}));
            bytes.Add(command.texture ? command.texture->Uid() : uint64_t{0});
            bytes.Add(command.texture ? command.texture->Version() : uint64_t{0});
            if (command.kind == DrawCommand::Kind::Text) {
                const TextRun& run = list.TextOf(command);
                bytes.Add(run.text);
                bytes.Add(run.rect);
                bytes.Add(run.fontSize);
                bytes.Add(run.color);
                bytes.Add(run.alignment);
                bytes.Add(run.bold);
            } else {
                bytes.AddAll(list.VerticesOf(command));
                bytes.AddAll(list.IndicesOf(command));
            }
        }
    }
    bool repeats = _known && _next == _last;
    _last.swap(_next);
    _known = true;
    return repeats;
}

}  // namespace Engine
