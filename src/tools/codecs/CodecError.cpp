/*
 * Turns OpenSSL's queued error into a CodecError, reading the code before the queue is cleared.
 */
#include "tools/codecs/CodecError.h"

#include <openssl/err.h>

namespace app {

void ThrowOpenSslError(std::string_view fallback) {
    const unsigned long code = ERR_peek_last_error();
    ERR_clear_error();
    // A code without a known reason text gives null, which also selects the fallback.
    const char* reason = code != 0 ? ERR_reason_error_string(code) : nullptr;
    throw CodecError(reason ? std::string(reason) : std::string(fallback));
}

}  // namespace app
