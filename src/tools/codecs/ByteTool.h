#pragma once
// Single bits of a byte. Positions count from the most significant bit: position 0 is the
// bit of value 128, position 7 the bit of value 1.
#include <cstdint>
#include <string>

namespace app {

class ByteTool {
  public:
    /// The byte with the bit at `nTargetPos` set (1) or cleared (0); 0 for a value other
    /// than 0 or 1 or a position outside 0 to 7.
    static uint8_t SetBit(uint8_t byTargetByte, int nTargetPos, int nValue);
    /// The bit at `nTargetPos` as 0 or 1; -1 for a position outside 0 to 7.
    static int GetBit(uint8_t byTargetByte, int nTargetPos);
    /// Eight binary digits, most significant first ("00010010" for 18).
    std::string ByteToString(uint8_t b) const;
};

}  // namespace app
