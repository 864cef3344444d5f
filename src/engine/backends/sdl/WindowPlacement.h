#pragma once

#include <filesystem>
#include <cstdint>
#include <optional>

namespace Engine {

/// Where the desktop window was and how large, kept in a small text file beside the progress so the
/// next start opens it there: one line, "X Y WIDTH HEIGHT" in screen points.
struct WindowPlacement {
    static constexpr int kMinSide = 180;
    static constexpr int kMaxSide = 16384;
    static constexpr int kMaxOffset = 65536;
    static constexpr std::uintmax_t kMaxFileBytes = 256;

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    /// The placement in `file`; none, without a word, when there is no file yet, and none with a
    /// warning naming the file when it is not a small regular file holding four numbers in range.
    static std::optional<WindowPlacement> Read(const std::filesystem::path& file);
    /// Replaces `file` whole (written beside it, then renamed); a warning naming it when it cannot.
    void Write(const std::filesystem::path& file) const;
};

}  // namespace Engine
