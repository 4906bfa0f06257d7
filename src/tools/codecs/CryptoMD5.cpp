/*
 * Computes one MD5 digest per call and prints it as Base64 or as upper-case hex. The hex forms
 * differ only in the range of digest bytes they pass to Hex.
 */
#include "tools/codecs/CryptoMD5.h"

#include <openssl/evp.h>

#include <array>
#include <cstdint>

#include "tools/codecs/Base64.h"
#include "tools/codecs/CodecError.h"

namespace app {

namespace {

using Digest = std::array<uint8_t, 16>;

Digest Md5(std::string_view text) {
    Digest digest{};
    unsigned int length = 0;
    // The length is checked as well, so a digest that does not fill the array exactly is never
    // printed.
    if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
        length != digest.size())
        ThrowOpenSslError("MD5 failed");
    return digest;
}

// The range must lie within the digest: from + count may be at most 16.
std::string Hex(const Digest& digest, size_t from, size_t count) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = from; i < from + count; ++i) {
        out += kDigits[digest[i] >> 4];
        out += kDigits[digest[i] & 0x0F];
    }
    return out;
}

}  // namespace

std::string CryptoMD5::ToMD5(std::string_view strs) {
    return Base64Encode(Md5(strs));
}
std::string CryptoMD5::Get32MD5One(std::string_view source) {
    return Hex(Md5(source), 0, 16);
}
std::string CryptoMD5::Get16MD5One(std::string_view source) {
    // These are the middle digits of the 32-digit form: the empty text gives
    // D41D8CD98F00B204E9800998ECF8427E there and 8F00B204E9800998 here.
    return Hex(Md5(source), 4, 8);
}
std::string CryptoMD5::Get32MD5Two(std::string_view source) {
    return Hex(Md5(source), 0, 16);
}
std::string CryptoMD5::Get16MD5Two(std::string_view source) {
    return Hex(Md5(source), 4, 8);
}

}  // namespace app
