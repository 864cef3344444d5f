#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Engine {

/// The MD5 digest (RFC 1321) of `bytes`, in digest byte order. MD5 is kept for servers that check
/// request signatures with it; it is no protection against a forger who knows the inputs.
std::array<uint8_t, 16> Md5(std::string_view bytes);

}  // namespace Engine
