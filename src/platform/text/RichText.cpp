/*
 * Turns a marked-up string into runs of text that each carry one style. ParseRichText scans once
 * from left to right, gathers plain characters in a buffer and keeps a stack of styles whose top
 * applies to the text being read. An opening tag pushes a changed copy of the top and a matching
 * closing tag pops it; the buffer is emptied into a run before either.
 */
#include "platform/text/RichText.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>

namespace app {
namespace {

// Writes `out` on success alone, so a rejected value leaves the caller's colour as it was.
// "#ff8800" gives 1, 136/255 = 0.533 and 0, with alpha left at 1.
bool ParseColor(std::string v, Color& out) {
    static const std::map<std::string, Color> names{
        {"white", {1, 1, 1, 1}},        {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},          {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}},    {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}};
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
    if (auto it = names.find(v); it != names.end()) {
        out = it->second;
        return true;
    }
    if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return false;
    // Two hex digits exactly: strtol alone would also take a sign or a space ("#ff-800").
    auto hex = [&](size_t i, float& c) {
        if (!std::isxdigit(static_cast<unsigned char>(v[i])) ||
            !std::isxdigit(static_cast<unsigned char>(v[i + 1])))
            return false;
        c = static_cast<float>(std::stoi(v.substr(i, 2), nullptr, 16)) / 255.0f;
        return true;
    };
    Color c{1, 1, 1, 1};
    if (!hex(1, c.r) || !hex(3, c.g) || !hex(5, c.b) || (v.size() == 9 && !hex(7, c.a)))
        return false;
    out = c;
    return true;
}

}  // namespace

std::vector<TextRun> ParseRichText(const std::string& s, const TextStyle& base) {
    std::vector<TextRun> runs;
    // Holds one entry more than `open`: the base style is never popped, so back() is valid
    // throughout.
    std::vector<TextStyle> stack{base};
    std::vector<std::string> open;  // tag names, to close in order
    std::string text;
    auto flush = [&] {
        if (text.empty()) return;
        // Joins text whose style did not change in the end: "a<b></b>b" gives the single run "ab".
        if (!runs.empty() && runs.back().style == stack.back()) {
            runs.back().text += text;
        } else {
            runs.push_back({text, stack.back()});
        }
        text.clear();
    };
    for (size_t i = 0; i < s.size();) {
        if (s[i] != '<') {
            text += s[i++];
            continue;
        }
        const size_t close = s.find('>', i);
        if (close == std::string::npos) {
            text += s.substr(i);
            break;
        }
        const std::string tag = s.substr(i + 1, close - i - 1);
        const std::string name = tag.substr(0, tag.find('='));
        const std::string value =
            tag.find('=') == std::string::npos ? "" : tag.substr(tag.find('=') + 1);
        TextStyle next = stack.back();
        bool known = true;
        if (tag == "br" || tag == "br/") {
            text += '\n';
        } else if (!tag.empty() && tag[0] == '/') {
            // Closes the innermost tag or nothing: in "<b><color=red>x</b>" the "</b>" is shown as
            // text.
            if (!open.empty() && open.back() == tag.substr(1)) {
                flush();
                open.pop_back();
                stack.pop_back();
            } else {
                known = false;
            }
        } else if (name == "b" && value.empty()) {
            next.bold = true;
        } else if (name == "color" && ParseColor(value, next.color)) {
        } else if (name == "size" && !value.empty()) {
            char* end = nullptr;
            const float v = std::strtof(value.c_str(), &end);
            // The number must fill the whole value, so "48px" is refused; strtof also reads "inf",
            // hence the isfinite test.
            known = end && *end == '\0' && v > 0 && std::isfinite(v);
            next.size = v;
        } else {
            known = false;
        }
        if (!known) {
            text += s.substr(i, close - i + 1);
        } else if (tag != "br" && tag != "br/" && tag[0] != '/') {
            flush();
            stack.push_back(next);
            open.push_back(name);
        }
        i = close + 1;
    }
    flush();
    return runs;
}

}  // namespace app
