/*
 * Tests the text codecs against fixed answers, against their own inverse and against outside
 * programs. Round trips alone could hide an error made the same way in both directions, so
 * python3, gzip and openssl check the actual bytes; those tests are skipped where a tool is
 * absent. Failure cases go through ErrorOf, which turns a CodecError into its message for
 * comparison. Most tests need no runtime; only the one for the key setting uses the TestRuntime
 * fixture. The last group checks bit access within a byte.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "support/TestRuntime.h"
#include "tools/codecs/Base64.h"
#include "tools/codecs/ByteTool.h"
#include "tools/codecs/CodecError.h"
#include "tools/codecs/CompressString.h"
#include "tools/codecs/CryptoMD5.h"
#include "tools/codecs/EncryptString.h"
#include "tools/codecs/ExternalTool.h"
#include "tools/codecs/TextEncoding.h"

namespace app {
namespace {

using test::HasTool;
using test::RunTool;

// Mixes multi-byte and ASCII characters, so an encoding slip shows up in any codec that uses it.
const std::string kChinese = "贴纸场景 stickers, 123!";

std::string Bytes(const std::vector<uint8_t>& v) {
    return std::string(v.begin(), v.end());
}

// Runs f and returns the message of the CodecError it throws. Without a throw the result is "(no
// error)", which makes the comparison fail readably; exceptions of other types pass through.
template <class F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const CodecError& e) {
        return e.what();
    }
    return "(no error)";
}

// ---- MD5 ----

TEST(CryptoMD5, KnownAnswers) {
    EXPECT_EQ(CryptoMD5::Get32MD5One(""), "D41D8CD98F00B204E9800998ECF8427E");
    // The 16-digit form is the middle of the 32-digit one: 8 digits are cut from each end.
    EXPECT_EQ(CryptoMD5::Get16MD5One(""), "8F00B204E9800998");
    EXPECT_EQ(CryptoMD5::Get32MD5Two(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(CryptoMD5::Get16MD5Two(""), "8F00B204E9800998");
    EXPECT_EQ(CryptoMD5::Get32MD5One("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(CryptoMD5::Get16MD5One("abc"), "3CD24FB0D6963F7D");
    EXPECT_EQ(CryptoMD5::Get32MD5Two("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(CryptoMD5::Get16MD5Two("abc"), "3CD24FB0D6963F7D");
    // Base64 of the 16 digest bytes themselves, not of their hex text.
    EXPECT_EQ(CryptoMD5::ToMD5("abc"), "kAFQmDzST7DWlj99KOF/cg==");
}

TEST(CryptoMD5, AgreesWithPythonHashlib) {
    if (!HasTool("/usr/bin/python3")) GTEST_SKIP() << "python3 is not installed";
    for (const std::string& text : {std::string(), std::string("abc"), kChinese}) {
        const auto py = RunTool(
            "/usr/bin/python3 -c 'import sys,hashlib,base64; "
            "d=hashlib.md5(sys.stdin.buffer.read()).digest();"
            " print(d.hex().upper(), base64.b64encode(d).decode())'",
            text);
        ASSERT_EQ(py.status, 0);
        const std::string hex = CryptoMD5::Get32MD5One(text);
        // Python prints hex, a space, Base64 and a newline, so one comparison covers both forms.
        EXPECT_EQ(py.output, hex + " " + CryptoMD5::ToMD5(text) + "\n") << text;
        EXPECT_EQ(CryptoMD5::Get16MD5One(text), hex.substr(8, 16));
        EXPECT_EQ(CryptoMD5::Get32MD5Two(text), hex);
        EXPECT_EQ(CryptoMD5::Get16MD5Two(text), hex.substr(8, 16));
    }
}

// ---- gzip ----

TEST(CompressString, RoundTripsAnyTextAndKeepsTheEmptyText) {
    EXPECT_EQ(CompressString::GetStringByDataset(""), "");
    EXPECT_EQ(CompressString::GetDatasetByString(""), "");
    std::string big;
    // Long, repetitive text makes the packed form grow far beyond a small buffer and gives the
    // size check below something to compress.
    for (int i = 0; i < 50000; ++i) big += kChinese + std::to_string(i);
    for (const std::string& text : {std::string("a"), kChinese, big}) {
        const std::string packed = CompressString::GetStringByDataset(text);
        EXPECT_EQ(packed, CompressString::GZipCompressString(text));
        EXPECT_EQ(CompressString::GetDatasetByString(packed), text);
    }
    // The quarter is measured on the Base64 text, which is itself a third larger than the gzip
    // bytes.
    EXPECT_LT(CompressString::GetStringByDataset(big).size(), big.size() / 4);
}

TEST(CompressString, PackedTextIsReadByGzip) {
    if (!HasTool("gzip") || !HasTool("base64")) GTEST_SKIP() << "gzip or base64 is not installed";
    const std::string packed = CompressString::GetStringByDataset(kChinese);
    // Undoes the two layers in reverse order: Base64 outside, gzip inside.
    const auto unpacked = RunTool("base64 -d | gzip -d", packed);
    EXPECT_EQ(unpacked.status, 0);
    EXPECT_EQ(unpacked.output, kChinese);
}

TEST(CompressString, UnpacksWhatGzipPacked) {
    if (!HasTool("gzip") || !HasTool("base64")) GTEST_SKIP() << "gzip or base64 is not installed";
    const auto packed = RunTool("gzip -9 | base64 -w 76", kChinese);  // wrapped lines, too
    ASSERT_EQ(packed.status, 0);
    EXPECT_EQ(CompressString::GetDatasetByString(packed.output), kChinese);
    // Two members one after the other unpack as one text, as with gzip -d.
    const auto twice = RunTool("(gzip -c; printf second | gzip -c) | base64 -w 0", "first ");
    EXPECT_EQ(CompressString::GetDatasetByString(twice.output), "first second");
}

TEST(CompressString, BadInputRaisesTheDecodersError) {
    const std::string packed = CompressString::GetStringByDataset(kChinese);
    const std::vector<uint8_t> gz = Base64Decode(packed);
    // A gzip stream ends in 8 bytes, a checksum and a length. Cutting 6 leaves the compressed data
    // whole but the trailer incomplete.
    const std::string truncated = Base64Encode(std::vector<uint8_t>(gz.begin(), gz.end() - 6));
    std::vector<uint8_t> corrupt = gz;
    corrupt[corrupt.size() - 3] ^= 0xFF;  // the stored length no longer matches

    // Four characters long, so the length is fine and only the "!" can be at fault.
    EXPECT_EQ(ErrorOf([] { CompressString::GetDatasetByString("ab!d"); }),
              "invalid Base64 text: bad character");
    EXPECT_EQ(ErrorOf([] { CompressString::GetDatasetByString("abcde"); }),
              "invalid Base64 text: length is not a multiple of 4");
    // Well-formed Base64, but the decoded bytes don't start with a gzip header, so the error comes
    // from the second layer.
    EXPECT_EQ(ErrorOf([] { CompressString::GetDatasetByString("aGVsbG8="); }),
              "incorrect header check");
    EXPECT_EQ(ErrorOf([&] { CompressString::GetDatasetByString(truncated); }),
              "unexpected end of file");
    EXPECT_EQ(ErrorOf([&] { CompressString::GetDatasetByString(Base64Encode(corrupt)); }),
              "incorrect length check");
}

TEST(Base64, DecodesPaddingExactlyAndRejectsMisplacedPadding) {
    EXPECT_EQ(Bytes(Base64Decode("YQ==")), "a");
    EXPECT_EQ(Bytes(Base64Decode("YWI=")), "ab");
    // Spaces and line breaks are skipped before the characters are grouped in fours.
    EXPECT_EQ(Bytes(Base64Decode(" YW\r\nJj ")), "abc");
    EXPECT_EQ(Base64Encode(std::vector<uint8_t>{'a', 'b'}), "YWI=");
    // Padding may fill at most two places, and only at the very end; the next line has it in the
    // middle.
    EXPECT_THROW(Base64Decode("Y==="), CodecError);
    EXPECT_THROW(Base64Decode("YQ==YQ=="), CodecError);
}

TEST(TextEncoding, IllFormedUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(SanitizeUtf8("a\xFF"
                           "b"),
              "a\uFFFD"
              "b");
    EXPECT_EQ(SanitizeUtf8("\xE4\xBD"), "\uFFFD");  // truncated sequence: one replacement
    EXPECT_EQ(SanitizeUtf8("\xED\xA0\x80"), "\uFFFD\uFFFD\uFFFD");  // encoded surrogate
    EXPECT_EQ(SanitizeUtf8(kChinese), kChinese);
    // The emoji lies outside the basic plane, so it takes a surrogate pair in UTF-16 and tests
    // that both halves are joined again.
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("😀" + kChinese)), "😀" + kChinese);
    // A high surrogate followed by an ordinary letter is replaced alone; the letter is kept.
    EXPECT_EQ(Utf16ToUtf8(u"\xD800x"), "\uFFFDx");
}

// ---- DES ----

TEST(EncryptString, CiphertextLengthsAndRoundTrip) {
    const std::string key = "4752";
    // Text is enciphered as UTF-16, two bytes per character here, and 8 cipher bytes make 12
    // Base64 characters.
    EXPECT_EQ(EncryptString::Encrypt("abc", key).size(), 12u);   // 6 bytes -> 8
    // Text that already fills a block gets a whole block of padding, so 8 bytes become 16, or 24
    // characters.
    EXPECT_EQ(EncryptString::Encrypt("abcd", key).size(), 24u);  // 8 bytes -> 16
    // Even empty text yields one block, made up of padding alone.
    EXPECT_EQ(Base64Decode(EncryptString::Encrypt("", key)).size(), 8u);
    for (const std::string& text : {std::string(), std::string("abcd"), kChinese, "😀" + kChinese})
        EXPECT_EQ(EncryptString::Decrypt(EncryptString::Encrypt(text, key), key), text);
    // Key length counts UTF-16 units, not UTF-8 bytes: these four characters give the 8 bytes DES
    // needs.
    EXPECT_EQ(EncryptString::Decrypt(EncryptString::Encrypt(kChinese, "键盘AB"), "键盘AB"),
              kChinese);
}

TEST(EncryptString, OpenSslCommandLineDeciphersToUtf16LeBytes) {
    if (!HasTool("openssl") || !HasTool("base64"))
        GTEST_SKIP() << "openssl or base64 is not installed";
    // The command lines below name the legacy provider because OpenSSL 3 keeps single DES there,
    // and the default one as well because loading a provider explicitly stops it from being loaded
    // automatically.
    const std::string cipher = EncryptString::Encrypt(kChinese, "4752");
    // The key text "4752" in UTF-16 big-endian is both key and vector.
    const auto plain = RunTool(
        "base64 -d | openssl enc -d -des-cbc -K 0034003700350032 -iv 0034003700350032 "
        "-provider legacy -provider default",
        cipher);
    EXPECT_EQ(plain.status, 0);
    // The text is little-endian although the key is big-endian; mixing up the two orders would
    // break this comparison.
    EXPECT_EQ(plain.output, Bytes(Utf16LeBytes(kChinese)));

    const auto theirs = RunTool(
        "openssl enc -e -des-cbc -K 0034003700350032 -iv 0034003700350032 -provider legacy "
        "-provider default | base64 -w 0",
        Bytes(Utf16LeBytes(kChinese)));
    // Ciphertexts can be compared directly because a fixed key and vector make the result
    // repeatable.
    EXPECT_EQ(theirs.output, cipher);
}

TEST(EncryptString, BadKeysAndCiphertextsRaiseOpenSslErrors) {
    const std::string cipher = EncryptString::Encrypt("abcd", "4752");
    // Three characters are 6 key bytes and five are 10; neither is the required 8.
    EXPECT_EQ(ErrorOf([] { EncryptString::Encrypt("abc", "475"); }), "invalid key length");
    EXPECT_EQ(ErrorOf([&] { EncryptString::Decrypt(cipher, "475"); }), "invalid key length");
    EXPECT_EQ(ErrorOf([&] { EncryptString::Decrypt(cipher, "47520"); }), "invalid key length");
    // This key has a valid length, so the mistake is noticed only when the padding of the last
    // block is checked.
    EXPECT_EQ(ErrorOf([&] { EncryptString::Decrypt(cipher, "1234"); }), "bad decrypt");
    // Eight Base64 characters decode to 6 bytes, which is not a whole block.
    EXPECT_EQ(ErrorOf([] { EncryptString::Decrypt("YWJjZGVm", "4752"); }),
              "wrong final block length");
    // Empty ciphertext is refused too, since Encrypt produces at least one block.
    EXPECT_EQ(ErrorOf([] { EncryptString::Decrypt("", "4752"); }), "wrong final block length");
    EXPECT_EQ(ErrorOf([] { EncryptString::Decrypt("%%%%", "4752"); }),
              "invalid Base64 text: bad character");
}

TEST(EncryptString, RandomKeysDrawFromTheThirtyCharacters) {
    Random::Seed(7);
    const std::string a = EncryptString::GetRandomKey();
    // Seeding again with the same number must repeat the key, which shows that it is drawn from
    // Random.
    Random::Seed(7);
    EXPECT_EQ(EncryptString::GetRandomKey(), a);
    for (int i = 0; i < 200; ++i) {
        const std::string key = EncryptString::GetRandomKey();
        ASSERT_EQ(key.size(), 4u);
        for (char c : key) EXPECT_NE(EncryptString::randomchars.find(c), std::string_view::npos);
        // Each generated key must also work as a key, not just look like one.
        EXPECT_EQ(EncryptString::Decrypt(EncryptString::Encrypt(kChinese, key), key), kChinese);
    }
}

class EncryptStringKey : public test::TestRuntime {};

TEST_F(EncryptStringKey, DefaultsTo4752AndFollowsTheSetting) {
    EXPECT_EQ(EncryptString::Key(), "4752");
    Settings::Set("encrypt_key", "ABCD");
    EXPECT_EQ(EncryptString::Key(), "ABCD");
    // Set changed only the value in memory as far as Reload is concerned: reading the settings
    // again brings back the default.
    Settings::Reload();
    EXPECT_EQ(EncryptString::Key(), "4752");
}

// ---- bits ----

TEST(ByteTool, SetGetAndPrintBits) {
    // Position 0 is the highest bit, worth 128, and position 7 the lowest, worth 1.
    EXPECT_EQ(ByteTool::SetBit(0, 0, 1), 128);
    EXPECT_EQ(ByteTool::SetBit(255, 7, 0), 254);
    // A position outside 0 to 7, or a bit value other than 0 or 1, gives 0 and not the unchanged
    // byte.
    EXPECT_EQ(ByteTool::SetBit(5, 8, 1), 0);
    EXPECT_EQ(ByteTool::SetBit(5, 0, 2), 0);
    EXPECT_EQ(ByteTool::SetBit(5, -1, 1), 0);
    EXPECT_EQ(ByteTool::SetBit(5, 4, 0), 5);  // already clear
    // 5 is 00000101. Position 5 is worth 4, so clearing it leaves 1.
    EXPECT_EQ(ByteTool::SetBit(5, 5, 0), 1);
    EXPECT_EQ(ByteTool::GetBit(128, 0), 1);
    EXPECT_EQ(ByteTool::GetBit(1, 7), 1);
    EXPECT_EQ(ByteTool::GetBit(1, 6), 0);
    // Out of range gives -1 here, which can't be confused with a clear bit.
    EXPECT_EQ(ByteTool::GetBit(255, 9), -1);
    EXPECT_EQ(ByteTool::GetBit(255, -1), -1);
    const ByteTool tool;
    // 18 is 16 + 2, printed highest bit first and padded to eight digits.
    EXPECT_EQ(tool.ByteToString(18), "00010010");
    EXPECT_EQ(tool.ByteToString(0), "00000000");
    EXPECT_EQ(tool.ByteToString(255), "11111111");
}

}  // namespace
}  // namespace app
