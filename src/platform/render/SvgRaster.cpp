/*
 * Turns SVG text and a pixel size into an ARGB8888 surface, going through a file cache. RasterSvg
 * derives a file name and a Header from the text and size, tries Read, and on a miss calls Draw
 * and hands the result to Write. The Header is both the key that Read compares and the first bytes
 * of the file that Write produces. Trouble with the cache is not reported: Read answers null and
 * Write just returns, so the caller still gets the drawn picture.
 */
#include "platform/render/SvgRaster.h"

#include <SDL_image.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/core/Paths.h"

namespace app {
namespace fs = std::filesystem;
namespace {

// Changes whenever what a raster holds changes (its layout here, or how pictures are drawn).
constexpr char kMagic[8] = {'B', 'X', 'R', 'A', 'S', 'T', '0', '1'};

// Written and read as raw memory, 40 bytes without padding, in the machine's own byte order. A
// change to the fields needs a new kMagic, or old files would be misread.
struct Header {
    char magic[8];
    std::uint32_t width, height;
    std::uint64_t textHash, textSize, packedSize;
};

std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    // The unsigned type matters: a plain char above 127 could sign-extend and change the upper
    // bits. The product wraps modulo 2^64.
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Consumes `s`: it is either returned as it is or freed after conversion. Null passes through, and
// a failed conversion gives null too.
SDL_Surface* ToArgb(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

SDL_Surface* Draw(const std::string& svg, int w, int h) {
    // The stream reads the string's own memory without a copy, so it must be closed before `svg`
    // goes away.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return ToArgb(s);
}

Header HeaderFor(const std::string& svg, int w, int h) {
    // packedSize stays 0 here: Write fills it in once the pixels are compressed, and Read checks
    // it only against a limit.
    Header want{};
    std::memcpy(want.magic, kMagic, sizeof kMagic);
    want.width = static_cast<std::uint32_t>(w);
    want.height = static_cast<std::uint32_t>(h);
    want.textHash = Fnv1a(svg);
    want.textSize = svg.size();
    return want;
}

// The kept raster, or null when there is none that matches in every field.
SDL_Surface* Read(const fs::path& file, const Header& want) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    Header got{};
    if (!in.read(reinterpret_cast<char*>(&got), sizeof got) ||
        std::memcmp(got.magic, want.magic, sizeof kMagic) != 0 || got.width != want.width ||
        got.height != want.height || got.textHash != want.textHash ||
        got.textSize != want.textSize || got.packedSize > (std::uint64_t{1} << 31))
        return nullptr;
    std::vector<unsigned char> packed(got.packedSize);
    // The packed data must end exactly where the file does: a short file fails the read, and a
    // longer one fails the end-of-file test.
    if (!in.read(reinterpret_cast<char*>(packed.data()),
                 static_cast<std::streamsize>(packed.size())) ||
        in.peek() != std::char_traits<char>::eof())
        return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(got.width), static_cast<int>(got.height), 32, SDL_PIXELFORMAT_ARGB8888);
    // 32-bit rows have no padding: the pixels unpack straight into the surface.
    if (!s || s->pitch != s->w * 4) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    const uLongf expected = static_cast<uLongf>(s->pitch) * static_cast<uLongf>(s->h);
    // In and out: the room available going in, the bytes unpacked coming out. A 100 x 50 picture
    // must give exactly 20000, since fewer would leave rows unfilled.
    uLongf size = expected;
    if (uncompress(static_cast<Bytef*>(s->pixels), &size, packed.data(),
                   static_cast<uLong>(packed.size())) != Z_OK ||
        size != expected) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

// A failed write leaves the cache as it was: the next start draws the picture again.
void Write(const fs::path& file, Header header, const SDL_Surface* s) {
    // The folder comes first: where it cannot be made, nothing is packed for nothing.
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec || s->pitch != s->w * 4) return;
    const uLong size = static_cast<uLong>(s->pitch) * static_cast<uLong>(s->h);
    // The worst case for this many bytes; compress2 then lowers it to the length really used,
    // which is what gets written.
    uLongf packedSize = compressBound(size);
    // Left uninitialised: flat art packs small, and pages never written cost no memory.
    std::unique_ptr<Bytef[]> packed(new Bytef[packedSize]);
    if (compress2(packed.get(), &packedSize, static_cast<const Bytef*>(s->pixels), size,
                  Z_BEST_SPEED) != Z_OK)
        return;
    header.packedSize = packedSize;
    static std::atomic<unsigned> serial{0};
    // The process id keeps two processes apart and the counter two threads, so no two writers
    // share a temporary file.
    const fs::path temporary =
        file.string() + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(packed.get()),
                  static_cast<std::streamsize>(packedSize));
        // Closing flushes the last bytes, so a full disk may show only now; the stream is tested
        // after it and before the rename.
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            return;
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) fs::remove(temporary, ec);
}

}  // namespace

fs::path SvgRasterFile(const std::string& svg, int w, int h) {
    char name[64];
    // At most 47 characters: 16 hex digits, two ints of up to 11 each and 9 fixed ones.
    std::snprintf(name, sizeof name, "%016llx-%dx%d.raster",
                  static_cast<unsigned long long>(Fnv1a(svg)), w, h);
    return Paths::Cache() / "rasters" / name;
}

SDL_Surface* RasterSvg(const std::string& svg, int w, int h) {
    if (w <= 0 || h <= 0) return Draw(svg, w, h);
    const fs::path file = SvgRasterFile(svg, w, h);
    const Header header = HeaderFor(svg, w, h);
    if (SDL_Surface* kept = Read(file, header)) return kept;
    SDL_Surface* s = Draw(svg, w, h);
    // A picture that came out at another size is returned but not kept, because Read sizes its
    // surface from the header.
    if (s && s->w == w && s->h == h) Write(file, header, s);
    return s;
}

}  // namespace app
