/*
 * Evaluates key frames as a smooth curve and converts them from and to JSON. The constructor sorts
 * the keys by time, and Evaluate's binary search depends on that order.
 */
#include "platform/data/Curve.h"

#include <algorithm>

namespace app {

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::sort(keys_.begin(), keys_.end(),
              [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Past the two end checks, the time lies strictly between the first and last key, so b is the
    // first later key and a the one before it.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float t = (time - a.time) / dt, t2 = t * t, t3 = t2 * t;
    // Tangents are slopes per unit of time while t runs from 0 to 1, hence the factor dt below.
    // With flat tangents, keys (0, 0) and (2, 10) at time 0.5 give t = 0.25, h01 = 0.15625 and the
    // value 1.5625.
    const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2,
                h11 = t3 - t2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void FieldIO<Curve>::Read(const Json& j, Curve& c, LoadContext&) {
    std::vector<Keyframe> keys;
    for (const Json& k : j.at("keys")) {
        if (k.is_array()) {
            keys.push_back({k.at(0).get<float>(), k.at(1).get<float>(),
                            k.size() > 2 ? k[2].get<float>() : 0.0f,
                            k.size() > 3 ? k[3].get<float>() : 0.0f});
        } else {
            keys.push_back({k.value("time", 0.0f), k.value("value", 0.0f),
                            k.value("inTangent", 0.0f), k.value("outTangent", 0.0f)});
        }
    }
    c = Curve(std::move(keys));
}

Json FieldIO<Curve>::Write(const Curve& c, WriteContext&) {
    Json keys = Json::array();
    for (const Keyframe& k : c.Keys()) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return {{"keys", keys}};
}

}  // namespace app
