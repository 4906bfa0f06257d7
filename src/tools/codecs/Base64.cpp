/*
 * Converts between bytes and Base64 text with OpenSSL's one-shot block functions. These take int
 * lengths and count padding as data, so the code around them checks sizes first and trims the
 * result afterwards. Decoding strips white space, validates the rest and only then calls OpenSSL.
 */
#include "tools/codecs/Base64.h"

#include <openssl/evp.h>

#include <climits>

#include "tools/codecs/CodecError.h"

namespace app {

namespace {
bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
    // Four characters come out for every three bytes, so this limit keeps the encoded length
    // within an int.
    if (bytes.size() > static_cast<size_t>(INT_MAX / 4 * 3))
        throw CodecError("data too long for Base64");
    // The extra byte holds the terminating NUL that EVP_EncodeBlock writes; the resize below drops
    // it. Five bytes need 4 * 2 + 1 = 9, of which 8 remain.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::vector<uint8_t> Base64Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (!IsSpace(c)) clean += c;
    if (clean.empty()) return {};
    if (clean.size() % 4 != 0)
        throw CodecError("invalid Base64 text: length is not a multiple of 4");
    if (clean.size() > static_cast<size_t>(INT_MAX)) throw CodecError("Base64 text too long");

    // "=" may only pad the last group, one or two of them.
    size_t padding = 0;
    while (padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
    if (padding > 2) throw CodecError("invalid Base64 text: too much padding");
    // This also rejects a "=" before the tail, as in "A=BC", where no padding is counted.
    for (size_t i = 0; i + padding < clean.size(); ++i)
        if (!IsBase64Char(clean[i])) throw CodecError("invalid Base64 text: bad character");

    // "TQ==" gets a buffer of 3 bytes and n is 3; taking off the padding of 2 leaves the single
    // byte "M".
    std::vector<uint8_t> out(clean.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                  static_cast<int>(clean.size()));
    if (n < 0) ThrowOpenSslError("invalid Base64 text");
    // EVP_DecodeBlock counts each "=" as a decoded zero byte.
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

}  // namespace app
