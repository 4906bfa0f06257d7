#pragma once
// A curve authored as key frames with tangents, evaluated as cubic Hermite segments; before
// the first key and after the last the end values hold.
//   file form: {"keys": [[time, value, inTangent, outTangent], ...]}
#include <vector>

#include "platform/data/FieldIO.h"

namespace app {

struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class Curve {
  public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);
    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }
    /// Time of the last key (0 for an empty curve).
    float Length() const { return keys_.empty() ? 0 : keys_.back().time; }

  private:
    std::vector<Keyframe> keys_;
};

template <>
struct FieldIO<Curve> {
    static void Read(const Json& j, Curve& c, LoadContext&);
    static Json Write(const Curve& c, WriteContext&);
};

}  // namespace app
