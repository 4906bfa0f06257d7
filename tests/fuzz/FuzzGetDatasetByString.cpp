// Unpacking any text either gives well-formed text or raises CodecError; nothing else.
#include "FuzzInput.h"
#include "tools/codecs/CodecError.h"
#include "tools/codecs/CompressString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto in = bix::fuzz::Split(data, size);
    try {
        bix::fuzz::CheckText(bix::CompressString::GetDatasetByString(bix::fuzz::AsText(in)));
    } catch (const bix::CodecError&) {
    }
    return 0;
}
