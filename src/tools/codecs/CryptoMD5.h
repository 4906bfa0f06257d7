#pragma once
// MD5 digests (RFC 1321) of a text in four printed forms. The platform's default text
// encoding is UTF-8, so the "Two" forms give the same results as the "One" forms.
#include <string>
#include <string_view>

namespace app {

class CryptoMD5 {
  public:
    CryptoMD5() = delete;

    /// Base64 of the 16-byte digest (24 characters).
    static std::string ToMD5(std::string_view strs);
    /// All 16 bytes as 32 upper-case hex digits.
    static std::string Get32MD5One(std::string_view source);
    /// Bytes 4 to 11 as 16 upper-case hex digits.
    static std::string Get16MD5One(std::string_view source);
    static std::string Get32MD5Two(std::string_view source);
    static std::string Get16MD5Two(std::string_view source);
};

}  // namespace app
