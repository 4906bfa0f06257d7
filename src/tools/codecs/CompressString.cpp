/*
 * Packs text by cleaning its UTF-8, compressing it with gzip and encoding the result as Base64;
 * unpacking runs the same steps backwards. Gzip and Gunzip each drive a zlib stream in a loop,
 * feeding input in slices and collecting output in chunks of 16 KB. Both release the stream before
 * they throw from inside the loop. The two dataset methods only forward to the other pair.
 */
#include "tools/codecs/CompressString.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tools/codecs/Base64.h"
#include "tools/codecs/CodecError.h"
#include "tools/codecs/TextEncoding.h"

namespace app {

namespace {

constexpr int kGzipWindowBits = 15 + 16;  // 32 KB window, gzip wrapper
constexpr size_t kChunk = 16 * 1024;
// zlib counts in 32-bit units; larger buffers are fed in slices.
constexpr size_t kMaxSlice = 1u << 30;

std::string ZlibMessage(const z_stream& s, int code) {
    // zlib sets msg only for some errors; zError supplies the general text for the code otherwise.
    return s.msg ? s.msg : zError(code);
}

std::vector<uint8_t> Gzip(std::string_view bytes) {
    z_stream s{};
    if (int rc = deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8,
                              Z_DEFAULT_STRATEGY);
        rc != Z_OK)
        throw CodecError(ZlibMessage(s, rc));
    std::vector<uint8_t> out;
    size_t consumed = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        // New input is handed over only once the last slice is used up, since zlib advances
        // next_in and avail_in itself.
        if (s.avail_in == 0 && consumed < bytes.size()) {
            const size_t slice = std::min(kMaxSlice, bytes.size() - consumed);
            s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + consumed));
            s.avail_in = static_cast<uInt>(slice);
            consumed += slice;
        }
        const size_t had = out.size();
        out.resize(had + kChunk);
        s.next_out = out.data() + had;
        s.avail_out = kChunk;
        // Z_FINISH may be given only with the last slice, and is then repeated until deflate has
        // written the trailer and returns Z_STREAM_END.
        rc = deflate(&s, consumed == bytes.size() ? Z_FINISH : Z_NO_FLUSH);
        // Cuts off the unused part of the chunk: with 16384 bytes offered and avail_out left at
        // 16000, 384 stay.
        out.resize(had + kChunk - s.avail_out);
        // Z_BUF_ERROR only means that this call could make no progress, so the loop goes on with
        // fresh output space.
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
            // The message is copied first because deflateEnd releases the stream's state.
            const std::string message = ZlibMessage(s, rc);
            deflateEnd(&s);
            throw CodecError(message);
        }
    }
    deflateEnd(&s);
    return out;
}

std::string Gunzip(const std::vector<uint8_t>& bytes) {
    z_stream s{};
    if (int rc = inflateInit2(&s, kGzipWindowBits); rc != Z_OK)
        throw CodecError(ZlibMessage(s, rc));
    const auto fail = [&s](const std::string& message) {
        inflateEnd(&s);
        throw CodecError(message);
    };
    std::string out;
    std::vector<uint8_t> chunk(kChunk);
    size_t consumed = 0;
    for (;;) {
        if (s.avail_in == 0 && consumed < bytes.size()) {
            const size_t slice = std::min(kMaxSlice, bytes.size() - consumed);
            s.next_in = const_cast<Bytef*>(bytes.data() + consumed);
            s.avail_in = static_cast<uInt>(slice);
            consumed += slice;
        }
        s.next_out = chunk.data();
        s.avail_out = static_cast<uInt>(chunk.size());
        const int rc = inflate(&s, Z_NO_FLUSH);
        out.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - s.avail_out);
        if (rc == Z_STREAM_END) {
            // Input left after a member must begin another gzip header, or the next inflate call
            // fails. inflateReset keeps next_in and avail_in, so reading goes on at the following
            // byte.
            if (s.avail_in == 0 && consumed == bytes.size()) break;
            // Concatenated gzip members unpack one after the other, as gzip itself does.
            inflateReset(&s);
            continue;
        }
        if (rc == Z_NEED_DICT) fail("gzip member needs a preset dictionary");
        // All input is used and the chunk is not full, so inflate has nothing left to deliver, yet
        // the member has not ended. A full chunk may still have output pending and gets another
        // round.
        if (rc == Z_BUF_ERROR ||
            (rc == Z_OK && s.avail_in == 0 && consumed == bytes.size() && s.avail_out != 0))
            fail("unexpected end of file");
        if (rc != Z_OK) fail(ZlibMessage(s, rc));
    }
    inflateEnd(&s);
    return out;
}

}  // namespace

std::string CompressString::GetStringByDataset(std::string_view ds) {
    return GZipCompressString(ds);
}

std::string CompressString::GetDatasetByString(std::string_view Value) {
    return GZipDecompressString(Value);
}

std::string CompressString::GZipCompressString(std::string_view rawString) {
    if (rawString.empty()) return {};
    const std::string utf8 = SanitizeUtf8(rawString);
    return Base64Encode(Gzip(utf8));
}

std::string CompressString::GZipDecompressString(std::string_view zippedString) {
    // Only a text of zero length returns here. One of nothing but white space decodes to no bytes,
    // and Gunzip then raises the end of file error.
    if (zippedString.empty()) return {};
    return SanitizeUtf8(Gunzip(Base64Decode(zippedString)));
}

}  // namespace app
