// The default key lives apart from the cipher, which needs nothing but OpenSSL.
#include "platform/core/Settings.h"
#include "tools/codecs/EncryptString.h"

namespace app {

std::string EncryptString::Key() {
    return Settings::GetString("encrypt_key", "4752");
}

}  // namespace app
