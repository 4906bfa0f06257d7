#pragma once
// The encrypted envelope of a save file: 16 random bytes of initialisation vector, then the
// text encrypted with AES-128-CBC and PKCS #7 padding. The key is PBKDF2-HMAC-SHA1 of the
// password with the vector as salt and 100 iterations.
#include <string>
#include <string_view>

namespace app {

class SaveCrypto {
  public:
    static constexpr size_t kIvSize = 16;
    static constexpr int kIterations = 100;

    /// A new envelope around `plain` with a fresh random vector.
    static std::string Encrypt(std::string_view plain, const std::string& password);
    /// The text inside `envelope`; throws SaveStoreError when it is too short or does not
    /// decrypt (wrong password, damaged or truncated data).
    static std::string Decrypt(std::string_view envelope, const std::string& password);
};

}  // namespace app
