#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// The code points of a UTF-8 text, as measured and drawn: a byte that starts no well-formed
/// character (a stray continuation, a cut sequence, an overlong form, a surrogate, past U+10FFFF)
/// becomes U+FFFD on its own, and decoding goes on at the next byte.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace Engine
