// Any markup splits into runs that hold only the input's own text (well-formed UTF-8 in,
// well-formed UTF-8 out) with a finite size and colour channels in 0..1.
#include <cmath>

#include "FuzzInput.h"
#include "platform/text/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string markup =
        app::SanitizeUtf8(std::string(reinterpret_cast<const char*>(data), size));
    size_t total = 0;
    for (const app::TextRun& run : app::ParseRichText(markup, app::TextStyle{})) {
        app::fuzz::CheckText(run.text);
        total += run.text.size();
        const auto& c = run.style.color;
        if (!std::isfinite(run.style.size)) std::abort();
        for (float ch : {c.r, c.g, c.b, c.a})
            if (!(ch >= 0.0f && ch <= 1.0f)) std::abort();
    }
    // "<br>" becomes one "\n": the runs never hold more than the markup.
    if (total > markup.size()) std::abort();
    return 0;
}
