#pragma once
// Packs a text into gzip (one member, default level) written as Base64, and back. Decoding
// errors (bad Base64, bad or truncated gzip) reach the caller as CodecError.
#include <string>
#include <string_view>

namespace app {

class CompressString {
  public:
    CompressString() = delete;

    /// Packed text of `ds` (same as GZipCompressString).
    static std::string GetStringByDataset(std::string_view ds);
    /// The text packed in `Value` (same as GZipDecompressString).
    static std::string GetDatasetByString(std::string_view Value);

    /// Base64 of the gzip of the text's UTF-8 bytes; the empty text packs to the empty text.
    static std::string GZipCompressString(std::string_view rawString);
    /// Unpacks Base64 gzip into UTF-8 text; the empty text unpacks to the empty text.
    static std::string GZipDecompressString(std::string_view zippedString);
};

}  // namespace app
