/*
 * Reads and writes single bits through one shared mask, after a range check that keeps the shift
 * within the byte.
 */
#include "tools/codecs/ByteTool.h"

namespace app {

namespace {
bool ValidPosition(int pos) {
    return pos >= 0 && pos <= 7;
}
uint8_t Mask(int pos) {
    // Position 3 gives 0x80 >> 3 = 0x10.
    return static_cast<uint8_t>(0x80u >> pos);
}
}  // namespace

uint8_t ByteTool::SetBit(uint8_t byTargetByte, int nTargetPos, int nValue) {
    if ((nValue != 0 && nValue != 1) || !ValidPosition(nTargetPos)) return 0;
    return nValue ? static_cast<uint8_t>(byTargetByte | Mask(nTargetPos))
                  : static_cast<uint8_t>(byTargetByte & ~Mask(nTargetPos));
}

int ByteTool::GetBit(uint8_t byTargetByte, int nTargetPos) {
    if (!ValidPosition(nTargetPos)) return -1;
    return (byTargetByte & Mask(nTargetPos)) ? 1 : 0;
}

std::string ByteTool::ByteToString(uint8_t b) const {
    std::string out(8, '0');
    // The string index equals the bit position, so no reversal is needed: 18 is 0x10 + 0x02, which
    // sets characters 3 and 6.
    for (int pos = 0; pos < 8; ++pos)
        if (GetBit(b, pos)) out[static_cast<size_t>(pos)] = '1';
    return out;
}

}  // namespace app
