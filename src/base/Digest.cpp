/*
 * Wraps OpenSSL's digests, keyed digests, random source and Base64 coding, sizing each output
 * buffer before the library fills it. One-shot digests share one helper, while a file's digest is
 * fed piece by piece through a context. A failure of the library's digest, key or random functions
 * throws `StateError`; an unreadable file or malformed Base64 gives nothing instead.
 */
#include "base/Digest.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>

#include "base/Files.h"
#include "base/Numbers.h"
#include "base/Text.h"

namespace {

Bytes DigestWith(const EVP_MD* kind, ByteView content) {
    Bytes digest(EVP_MD_get_size(kind));
    if (!EVP_Digest(content.data(), content.size(), digest.data(), nullptr, kind, nullptr))
        throw StateError(Format("The digest {0} is not available", EVP_MD_get0_name(kind)));
    return digest;
}

}  // namespace

namespace Digest {

Bytes Md5(ByteView content) { return DigestWith(EVP_md5(), content); }

std::optional<FileDigest> Md5OfFile(const std::filesystem::path& path) {
    // The pointer frees the context on each way out, including a throw from the reading below.
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || !EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr))
        throw StateError("The digest MD5 is not available");
    const std::optional<uint64_t> length =
        Files::ReadInPieces(path, [&](ByteView piece) { EVP_DigestUpdate(context.get(), piece.data(), piece.size()); });
    // A read that breaks off has already fed some pieces in, so the unfinished digest is dropped.
    if (!length) return std::nullopt;
    FileDigest digest{Bytes(EVP_MD_get_size(EVP_md5())), *length};
    EVP_DigestFinal_ex(context.get(), digest.digest.data(), nullptr);
    return digest;
}

Bytes Sha1(ByteView content) { return DigestWith(EVP_sha1(), content); }

Bytes Sha256(ByteView content) { return DigestWith(EVP_sha256(), content); }

Bytes HmacSha1(ByteView key, ByteView content) {
    Bytes digest(EVP_MD_get_size(EVP_sha1()));
    const std::string keyText(AsText(key));  // an empty key must not be a null pointer
    if (!HMAC(EVP_sha1(), keyText.data(), CheckedCast<int>(key.size()), content.data(), content.size(), digest.data(),
              nullptr))
        throw StateError("HMAC-SHA1 is not available");
    return digest;
}

Bytes Pbkdf2Sha256(std::string_view password, std::string_view salt, int32_t iterations) {
    Bytes digest(EVP_MD_get_size(EVP_sha256()));
    // An empty text must not be a null pointer.
    const std::string passwordText(password), saltText(salt);
    // A count below 1 is refused before OpenSSL is called, and ends in the same error.
    if (iterations < 1 || !PKCS5_PBKDF2_HMAC(passwordText.data(), CheckedCast<int>(passwordText.size()),
                                             AsBytes(saltText).data(), CheckedCast<int>(saltText.size()), iterations,
                                             EVP_sha256(), CheckedCast<int>(digest.size()), digest.data()))
        throw StateError("PBKDF2 with SHA-256 is not available");
    return digest;
}

Bytes RandomBytes(size_t count) {
    Bytes bytes(count);
    if (RAND_bytes(bytes.data(), CheckedCast<int>(count)) != 1) throw StateError("No secure random bytes");
    return bytes;
}

bool SameSecret(std::string_view a, std::string_view b) {
    // `CRYPTO_memcmp` needs equal lengths and reads all the bytes wherever the first difference
    // is. Texts of different lengths are told apart at once.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Hex(ByteView bytes) { return fmt::format("{:02x}", fmt::join(bytes, "")); }

std::string Base64(ByteView bytes) {
    // Four characters for each three bytes begun, and one for the NUL that `EVP_EncodeBlock` adds:
    // 4 bytes need 9. The resize to the returned 8 drops the NUL.
    Bytes text((bytes.size() + 2) / 3 * 4 + 1);
    text.resize(EVP_EncodeBlock(text.data(), bytes.data(), CheckedCast<int>(bytes.size())));
    return std::string(AsText(text));
}

std::optional<Bytes> FromBase64(std::string_view text) {
    text = Text::Trim(text);
    // No text is a valid form of no bytes, but the size check below would refuse it.
    if (text.empty()) return Bytes();
    Bytes bytes(text.size());
    const int size = EVP_DecodeBlock(bytes.data(), AsBytes(text).data(), CheckedCast<int>(text.size()));
    // The decoder counts padding as zero bytes: "TWE=" gives 3, and taking off one "=" leaves the
    // real 2. The limit of two also keeps the subtraction from going below zero, as four "="
    // against 3 bytes would.
    const size_t padding = text.size() - Text::TrimEnd(text, "=").size();
    if (size <= 0 || padding > 2) return std::nullopt;
    bytes.resize(size - padding);
    return bytes;
}

}  // namespace Digest
