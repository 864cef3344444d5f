#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class DrawList;

/// What a frame's draw list changes against the last list given: nothing (the frame repeats what is
/// on the screen), some commands (the same passes, some commands different, added or gone), or the
/// whole frame (the first one, another output size, passes that differ). Commands are matched in
/// order; where the two lists part, a command that appeared or went is found by looking ahead as far
/// as one list has commands more than the other, and anything else counts as changed in place. A
/// renderer that keeps the last picture then draws again only where the changed commands were and
/// are. Everything a picture depends on is compared: the passes, the commands with their vertices and
/// clips, the textures' identities and versions, the texts and the output size.
class FrameChanges {
public:
    /// Compares `list`, drawn at this output size, with the last list given; remembers it either way.
    /// Steady frames allocate nothing.
    void Compare(const DrawList& list, int outputWidth, int outputHeight);
    /// The next comparison finds the whole frame changed: what was shown was lost, or must be read.
    void Forget() { _known = false; }

    /// Whether the last comparison found everything changed; Changed() and Replaced() are then empty.
    bool Whole() const { return _whole; }
    /// Whether the last comparison found nothing changed.
    bool Repeats() const { return !_whole && _changed.empty() && _replaced.empty(); }
    /// The indices (into the list's Commands(), which may hold commands no pass draws) of the commands
    /// that differ from the last list's or are new, in order.
    const std::vector<uint32_t>& Changed() const { return _changed; }
    /// The indices into the last list's commands of those that differ or are gone, in order.
    const std::vector<uint32_t>& Replaced() const { return _replaced; }

private:
    struct Encoding {
        std::string layout;        // output size and passes, without their commands
        std::string commands;      // every command, one after the other
        std::vector<size_t> ends;  // where each command's bytes end in `commands`
        std::vector<uint32_t> at;  // each command's index in the list's Commands()
        void Clear();
        std::string_view Command(size_t index) const;
    };

    /// Fills the changed and replaced commands of `_next` against `_last`, whose layouts match.
    void Match();

    Encoding _last;
    Encoding _next;
    std::vector<uint32_t> _changed;
    std::vector<uint32_t> _replaced;
    bool _known = false;
    bool _whole = true;
};

}  // namespace Engine
