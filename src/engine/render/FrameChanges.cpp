/*
 * Encodes a draw list as byte strings and compares them with those of the list before it.
 * Compare() fills `_next`, checks whether output size and passes still match, and if so has
 * Match() sort out which commands differ. It then swaps the encodings, so `_last` describes the
 * list just given and the old buffers get reused. The two results index different lists:
 * `_changed` the new one, `_replaced` the previous one.
 */
#include "engine/render/FrameChanges.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <type_traits>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {
/// Appends the bytes of plain values; what a frame draws becomes strings to compare.
class Bytes {
public:
    explicit Bytes(std::string& into) : _into(into) {}

    template <class T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        // Equality is therefore bitwise: 0.0 and -0.0 count as different, and so would differing
        // padding bytes.
        _into.append(reinterpret_cast<const char*>(&value), sizeof(T));
    }
    template <class T>
    void AddAll(std::span<const T> values) {
        static_assert(std::is_trivially_copyable_v<T>);
        // The count goes first so that neighbouring runs stay apart; without it, bytes moved from
        // the end of one run to the start of the next would compare equal.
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

void AddCommand(Bytes& bytes, const DrawList& list, const DrawCommand& command) {
    bytes.Add(command.kind);
    bytes.Add(command.blend);
    // The flag tells a command without a clip from one whose clip equals the filler `Rect{}`.
    bytes.Add(command.clip.has_value());
    bytes.Add(command.clip.value_or(Rect{}));
    bytes.Add(command.texture ? command.texture->Uid() : uint64_t{0});
    // The version catches a texture that kept its identity while its content changed.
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
}  // namespace

void FrameChanges::Encoding::Clear() {
    layout.clear();
    commands.clear();
    ends.clear();
    at.clear();
}

std::string_view FrameChanges::Encoding::Command(size_t index) const {
    // With `ends` {40, 100}, command 1 is the 60 bytes starting at 40.
    size_t start = index > 0 ? ends[index - 1] : 0;
    return std::string_view(commands).substr(start, ends[index] - start);
}

void FrameChanges::Compare(const DrawList& list, int outputWidth, int outputHeight) {
    _next.Clear();
    Bytes layout(_next.layout);
    layout.Add(outputWidth);
    layout.Add(outputHeight);
    Bytes commands(_next.commands);
    uint32_t passIndex = 0;
    for (const DrawPass& pass : list.Passes()) {
        layout.Add(pass.viewport);
        layout.Add(pass.clearColor.has_value());
        layout.Add(pass.clearColor.value_or(Color{}));
        for (const DrawCommand& command : list.CommandsOf(pass)) {
            // The pass is part of a command: the same drawing in another pass is another picture.
            commands.Add(passIndex);
            AddCommand(commands, list, command);
            _next.ends.push_back(_next.commands.size());
            // The pass's commands are elements of Commands(), so the distance from its start is
            // the index.
            _next.at.push_back(static_cast<uint32_t>(&command - list.Commands().data()));
        }
        ++passIndex;
    }
    _changed.clear();
    _replaced.clear();
    // A whole change leaves both index lists empty, since Match() relies on equal layouts.
    _whole = !_known || _next.layout != _last.layout;
    if (!_whole)
        Match();
    std::swap(_last, _next);
    _known = true;
}

void FrameChanges::Match() {
    size_t lastCount = _last.ends.size();
    size_t nextCount = _next.ends.size();
    size_t i = 0;  // in the last list
    size_t j = 0;  // in the next one
    while (i < lastCount && j < nextCount) {
        if (_last.Command(i) == _next.Command(j)) {
            ++i;
            ++j;
            continue;
        }
        // Where one list has more commands left, some of them may have appeared (or gone) here: the
        // nearest match within that surplus realigns the two.
        size_t lastLeft = lastCount - i;
        size_t nextLeft = nextCount - j;
        size_t skip = 0;
        // Example: last A B C, next A X B C. At B against X, 2 commands are left against 3, so the
        // surplus is 1; looking 1 ahead finds B, X is recorded as changed, and B and C then match.
        // With no surplus the loop doesn't run.
        for (size_t k = 1; k <= nextLeft - std::min(nextLeft, lastLeft) && !skip; ++k)
            if (_next.Command(j + k) == _last.Command(i))
                skip = k;
        if (skip) {
            for (; skip > 0; --skip)
                _changed.push_back(_next.at[j++]);
            continue;
        }
        // The mirror case, for commands that went. At most one of the two searches runs, as only
        // one list can have a surplus.
        for (size_t k = 1; k <= lastLeft - std::min(nextLeft, lastLeft) && !skip; ++k)
            if (_last.Command(i + k) == _next.Command(j))
                skip = k;
        if (skip) {
            for (; skip > 0; --skip)
                _replaced.push_back(_last.at[i++]);
            continue;
        }
        // No realignment was found, so the pair counts as changed in place and goes into both
        // lists.
        _replaced.push_back(_last.at[i++]);
        _changed.push_back(_next.at[j++]);
    }
    // At most one list has commands left here: the rest of the new one appeared, the rest of the
    // last one is gone.
    for (; j < nextCount; ++j)
        _changed.push_back(_next.at[j]);
    for (; i < lastCount; ++i)
        _replaced.push_back(_last.at[i]);
}

}  // namespace Engine
