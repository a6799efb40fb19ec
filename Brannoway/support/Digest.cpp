/*
 * Writes bytes as lower-case hexadecimal text and makes or checks identifier text: a SHA-256
 * digest through OpenSSL's one-shot EVP_Digest, version 4 UUIDs from RAND_bytes, and character
 * checks for both shapes. Every producer goes through appendHex, and the upper-case UUID is a
 * second pass over the lower-case one.
 */
#include "Digest.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace brannoway {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void appendHex(std::string &out, unsigned char byte)
{
    // High nibble first: the byte 0xa7 gives "a" then "7".
    out.push_back(kHexDigits[byte >> 4]);
    out.push_back(kHexDigits[byte & 0x0f]);
}

} // namespace

std::string sha256Hex(std::string_view bytes)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 digest failed");
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i)
        appendHex(hex, digest[i]);
    return hex;
}

bool isLowerHexSHA256(std::string_view text)
{
    if (text.size() != 64)
        return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

std::string randomUUID()
{
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("random source unavailable");
    // Forces the version nibble to 4 and the variant bits to 10, so the 13th digit is always '4'
    // and the 17th one of 8, 9, a or b.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    std::string uuid;
    uuid.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes go before bytes 4, 6, 8 and 10, giving the 8-4-4-4-12 layout: 32 digits and 4
        // dashes fill the 36 reserved characters.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            uuid.push_back('-');
        appendHex(uuid, bytes[i]);
    }
    return uuid;
}

std::string randomUpperCaseUUID()
{
    std::string uuid = randomUUID();
    for (char &c : uuid) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return uuid;
}

bool isUUIDText(std::string_view text)
{
    if (text.size() != 36)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The dash positions match what randomUUID writes. The version and variant digits are not
        // checked, so any hex digit of either case passes there.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (dash ? c != '-' : !hex)
            return false;
    }
    return true;
}

} // namespace brannoway
