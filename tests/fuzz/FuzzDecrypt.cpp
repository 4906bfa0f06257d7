// Deciphering any text under any key either gives well-formed text or raises CodecError.
#include "FuzzInput.h"
#include "tools/codecs/CodecError.h"
#include "tools/codecs/EncryptString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto in = app::fuzz::Split(data, size);
    // Bit 1 of the mode: the key is the next (mode >> 2) % 8 bytes instead of "4752".
    std::string key = "4752";
    if (in.mode & 2) {
        const size_t length = std::min<size_t>((in.mode >> 2) % 8, in.rest.size());
        key = in.rest.substr(0, length);
        in.rest.erase(0, length);
    }
    try {
        app::fuzz::CheckText(app::EncryptString::Decrypt(app::fuzz::AsText(in), key));
    } catch (const app::CodecError&) {
    }
    return 0;
}
