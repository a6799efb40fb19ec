#pragma once

#include <string>
#include <string_view>

namespace brannoway {

/// SHA-256 of the bytes, as 64 lower-case hexadecimal characters.
std::string sha256Hex(std::string_view bytes);

/// True for exactly 64 characters of "0123456789abcdef".
bool isLowerHexSHA256(std::string_view text);

/// A random (version 4) UUID in lower case, such as "0f8fad5b-d9cb-469f-a165-70867728950e".
std::string randomUUID();
/// The same in upper case, such as "0F8FAD5B-D9CB-469F-A165-70867728950E".
std::string randomUpperCaseUUID();

/// True for the standard 36-character text of a UUID: 8-4-4-4-12 hexadecimal digits of
/// either case, joined by "-".
bool isUUIDText(std::string_view text);

} // namespace brannoway
