/*
 * Encrypts and decrypts saves with AES-128-CBC under a key derived from the password. Encrypt
 * returns a random IV followed by the ciphertext; Decrypt takes the IV from the front, derives the
 * same key and decrypts the rest. Nothing is kept between calls, and failures throw
 * SaveStoreError.
 */
#include "platform/save/SaveCrypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

#include "platform/save/SaveStoreError.h"

namespace app {
namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The IV doubles as the PBKDF2 salt, so a new IV also brings a new key, and the envelope plus the
// password is enough to derive it again. The key buffer must hold 16 bytes.
void DeriveKey(const std::string& password, const unsigned char* iv, unsigned char* key) {
    if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), iv,
                               static_cast<int>(SaveCrypto::kIvSize), SaveCrypto::kIterations, 16,
                               key) != 1)
        throw SaveStoreError("the save key cannot be derived");
}

std::string Run(bool encrypt, const unsigned char* key, const unsigned char* iv,
                std::string_view in) {
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx ||
        EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1)
        throw SaveStoreError("the save cipher cannot start");
    // Padding adds 1 to 16 bytes when encrypting: 20 bytes of input give 16 from the update and 16
    // from the final step, 32 in all.
    std::string out(in.size() + 16, '\0');
    int n = 0, tail = 0;
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), dst, &n, reinterpret_cast<const unsigned char*>(in.data()),
                         static_cast<int>(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), dst + n, &tail) != 1)
        throw SaveStoreError(encrypt
                                 ? "the save cannot be encrypted"
                                 : "the save does not decrypt (wrong password or damaged data)");
    out.resize(static_cast<size_t>(n + tail));
    return out;
}

}  // namespace

std::string SaveCrypto::Encrypt(std::string_view plain, const std::string& password) {
    unsigned char iv[kIvSize], key[16];
    if (RAND_bytes(iv, sizeof iv) != 1) throw SaveStoreError("no random bytes for the save");
    DeriveKey(password, iv, key);
    std::string out(reinterpret_cast<const char*>(iv), kIvSize);
    out += Run(true, key, iv, plain);
    return out;
}

std::string SaveCrypto::Decrypt(std::string_view envelope, const std::string& password) {
    // Padding gives even an empty save one 16-byte block, so a shorter envelope or a partial block
    // cannot come from Encrypt.
    if (envelope.size() < kIvSize + 16 || (envelope.size() - kIvSize) % 16 != 0)
        throw SaveStoreError("the save is not an encrypted save (" +
                             std::to_string(envelope.size()) + " bytes)");
    const auto* iv = reinterpret_cast<const unsigned char*>(envelope.data());
    unsigned char key[16];
    DeriveKey(password, iv, key);
    return Run(false, key, iv, envelope.substr(kIvSize));
}

}  // namespace app
