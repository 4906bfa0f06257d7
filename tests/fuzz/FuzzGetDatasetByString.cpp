// Unpacking any text either gives well-formed text or raises CodecError; nothing else.
#include "FuzzInput.h"
#include "tools/codecs/CodecError.h"
#include "tools/codecs/CompressString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto in = app::fuzz::Split(data, size);
    try {
        app::fuzz::CheckText(app::CompressString::GetDatasetByString(app::fuzz::AsText(in)));
    } catch (const app::CodecError&) {
    }
    return 0;
}
