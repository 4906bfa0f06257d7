/*
 * Turns text into Base64 cipher text and back. Both directions share RunDes, which works on raw
 * bytes with a direction flag; the public methods wrap it in the text and Base64 steps, in
 * opposite order for each direction. The cipher is fetched once, on first use, and shared by later
 * calls, while each call has its own cipher context. Failures leave as exceptions, so no partial
 * result is returned.
 */
#include "tools/codecs/EncryptString.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Random.h"
#include "tools/codecs/Base64.h"
#include "tools/codecs/CodecError.h"
#include "tools/codecs/TextEncoding.h"

namespace app {

namespace {

// DES lives in OpenSSL's legacy provider. It is loaded into a library context of our own,
// so that the rest of the program keeps the default configuration untouched.
struct DesCipher {
    OSSL_LIB_CTX* context = nullptr;
    EVP_CIPHER* cipher = nullptr;

    DesCipher() {
        context = OSSL_LIB_CTX_new();
        if (!context) return;
        // Loading a provider by hand turns off OpenSSL's automatic fallback to the default one, so
        // that is loaded explicitly too.
        if (!OSSL_PROVIDER_load(context, "legacy") || !OSSL_PROVIDER_load(context, "default"))
            return;
        cipher = EVP_CIPHER_fetch(context, "DES-CBC", nullptr);
    }
};

// The fetch is tried once per process: after a failure the null cipher stays and later calls throw
// again without a retry.
const EVP_CIPHER* DesCbc() {
    static const DesCipher des;
    if (!des.cipher) ThrowOpenSslError("DES-CBC is not available (OpenSSL legacy provider)");
    return des.cipher;
}

std::vector<uint8_t> RunDes(bool encrypt, std::string_view keyText,
                            const std::vector<uint8_t>& input) {
    const std::vector<uint8_t> key = Utf16BeBytes(keyText);
    // Sizes go to OpenSSL as int, and the output can be one padding block longer than the input.
    if (input.size() > static_cast<size_t>(INT_MAX - 16)) throw CodecError("data too long for DES");
    ERR_clear_error();
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    const int enc = encrypt ? 1 : 0;
    // The cipher is set without a key first, so the length is checked before the later call reads
    // 8 bytes of the buffer as key and the same 8 as vector. "4752" gives 00 34 00 37 00 35 00 32.
    if (!ctx || EVP_CipherInit_ex2(ctx.get(), DesCbc(), nullptr, nullptr, enc, nullptr) != 1)
        ThrowOpenSslError("DES set-up failed");
    // A key of any other length than 8 bytes fails here with the cipher's key-size error.
    if (EVP_CIPHER_CTX_set_key_length(ctx.get(), static_cast<int>(key.size())) != 1)
        ThrowOpenSslError("invalid key length");
    if (EVP_CipherInit_ex2(ctx.get(), nullptr, key.data(), key.data(), enc, nullptr) != 1)
        ThrowOpenSslError("DES set-up failed");

    // Padding adds 1 to 8 bytes: five ASCII letters are 10 bytes and become 16; an empty text
    // becomes 8.
    std::vector<uint8_t> out(input.size() + 16);
    int written = 0, final = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1)
        ThrowOpenSslError("DES failed");
    // When decrypting, this step checks and strips the padding, so it is where a wrong key
    // normally shows.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &final) != 1)
        ThrowOpenSslError("DES failed");
    out.resize(static_cast<size_t>(written + final));
    return out;
}

}  // namespace

std::string EncryptString::Encrypt(std::string_view str, std::string_view encryptKey) {
    return Base64Encode(RunDes(true, encryptKey, Utf16LeBytes(str)));
}

std::string EncryptString::Decrypt(std::string_view str, std::string_view encryptKey) {
    return FromUtf16LeBytes(RunDes(false, encryptKey, Base64Decode(str)));
}

// Four ASCII characters make 8 bytes of UTF-16, the length RunDes requires.
std::string EncryptString::GetRandomKey() {
    std::string key;
    for (int i = 0; i < 4; ++i)
        key += randomchars[static_cast<size_t>(
            Random::Range(0, static_cast<int>(randomchars.size())))];
    return key;
}

}  // namespace app
