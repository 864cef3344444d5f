#include "engine/net/Md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Engine {

std::array<uint8_t, 16> Md5(std::string_view bytes) {
    std::array<uint8_t, 16> digest{};
    unsigned int length = 0;
    // Fails only where the digest is switched off (a FIPS-only build): a fault of the set-up.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
        length != digest.size())
        throw std::runtime_error("MD5 is not available from the crypto library");
    return digest;
}

}  // namespace Engine
