/*
 * Reads a binary message catalogue whole into memory, then turns its two tables into a map from
 * original to translation that Find looks up. The first word tells the byte order. The helpers
 * word and text check each read against the file's size, and a read past the end gives nullopt
 * instead of a partial catalogue.
 */
#include "platform/text/MessageCatalog.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace app {
namespace {

constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kMagicSwapped = 0xde120495;

// Reverses the four bytes: 0x11223344 becomes 0x44332211.
uint32_t Swap(uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xff00) | ((v << 8) & 0xff0000) | (v << 24);
}

}  // namespace

std::optional<MessageCatalog> MessageCatalog::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    bool swapped = false;
    auto word = [&](size_t at, uint32_t& out) {
        // Subtracting avoids a sum that could overflow: in a file of 100 bytes, offset 96 passes
        // and 97 fails.
        if (at > bytes.size() || bytes.size() - at < 4) return false;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
        out = swapped ? Swap(v) : v;
        return true;
    };
    uint32_t magic = 0;
    if (!word(0, magic)) return std::nullopt;
    if (magic == kMagicSwapped) {
        swapped = true;
    } else if (magic != kMagic) {
        return std::nullopt;
    }
    uint32_t count = 0, originals = 0, translations = 0;
    if (!word(8, count) || !word(12, originals) || !word(16, translations)) return std::nullopt;
    // A string entry is its length and offset; the text may carry plural forms after a NUL,
    // of which the first (singular) form is kept.
    auto text = [&](uint32_t table, uint32_t i, std::string& out) {
        uint32_t length = 0, offset = 0;
        // With table 28 and i 2 the entry is at 44: its length there, its offset at 48.
        const size_t at = size_t(table) + size_t(i) * 8;
        if (!word(at, length) || !word(at + 4, offset)) return false;
        if (offset > bytes.size() || bytes.size() - offset < length) return false;
        out.assign(bytes.data() + offset, length);
        if (size_t nul = out.find('\0'); nul != std::string::npos) out.resize(nul);
        return true;
    };
    MessageCatalog catalog;
    for (uint32_t i = 0; i < count; ++i) {
        std::string original, translation;
        if (!text(originals, i, original) || !text(translations, i, translation))
            return std::nullopt;
        // The empty original is the catalogue's header, not a message.
        if (!original.empty() && !translation.empty())
            catalog.messages_.emplace(std::move(original), std::move(translation));
    }
    return catalog;
}

// The pointer leads into the catalogue and is good only while that entry exists; null also covers
// messages whose translation was empty in the file.
const std::string* MessageCatalog::Find(const std::string& original) const {
    auto it = messages_.find(original);
    return it == messages_.end() ? nullptr : &it->second;
}

}  // namespace app
