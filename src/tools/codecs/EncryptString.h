#pragma once
// DES-CBC (PKCS #7 padding) of a text under a 4-character key text, written as Base64. The
// key's UTF-16 big-endian bytes are both the DES key and the initialisation vector; the
// message is enciphered as UTF-16 little-endian. Bad input or a key that does not give 8
// bytes raises CodecError with OpenSSL's reason ("bad decrypt", "invalid key length", ...).
#include <string>
#include <string_view>

namespace app {

class EncryptString {
  public:
    EncryptString() = delete;

    /// The default key text callers may pass: the setting "encrypt_key", "4752" when unset.
    static std::string Key();
    /// The 30 characters GetRandomKey draws from.
    static constexpr std::string_view randomchars = "0123456789WERTYUPASFGHJKLXCBNM";

    static std::string Encrypt(std::string_view str, std::string_view encryptKey);
    static std::string Decrypt(std::string_view str, std::string_view encryptKey);
    /// Four characters of randomchars drawn from the shared random generator.
    static std::string GetRandomKey();
};

}  // namespace app
