#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway::text {

// Text rules shared by the whole tree. All texts are UTF-8. "Characters" are extended
// grapheme clusters, as a user perceives them; "scalars" are Unicode code points.

bool isValidUtf8(std::string_view text);

/// Number of extended grapheme clusters.
std::size_t characterCount(std::string_view text);
/// The first `maximum` characters (grapheme clusters) of the text, or all of it when shorter.
std::string characterPrefix(std::string_view text, std::size_t maximum);
/// The longest run of whole characters from the start that has at most `maximumCharacters`
/// characters and at most `maximumBytes` bytes of UTF-8 (empty when the first character alone
/// is longer).
std::string characterPrefix(std::string_view text, std::size_t maximumCharacters, std::size_t maximumBytes);
/// The text split into its characters (grapheme clusters), in order.
std::vector<std::string> characters(std::string_view text);
/// Number of Unicode scalars.
std::size_t scalarCount(std::string_view text);

std::u32string toScalars(std::string_view text);
std::string fromScalars(std::u32string_view scalars);

/// White space and line breaks of Unicode (U+3000 and U+2028 included).
bool isWhitespaceOrNewline(char32_t scalar);
/// General categories L, M and N: letters, marks and numbers of any script.
bool isAlphanumeric(char32_t scalar);
bool isLetter(char32_t scalar);
/// General category N (Nd, Nl, No).
bool isNumber(char32_t scalar);
/// A Unicode numeric type (decimal, digit or numeric): digits of any script, fractions,
/// and number ideographs such as U+4E09.
bool hasNumericType(char32_t scalar);
/// General categories Cc and Cf.
bool isControl(char32_t scalar);

/// Removes white space and line breaks at both ends; characters inside are kept.
std::string trimmed(std::string_view text);
bool isTrimmed(std::string_view text);
bool isBlank(std::string_view text);

/// True when any scalar is white space, a line break or a control character.
bool containsWhitespaceOrControl(std::string_view text);

/// Canonical equivalence: equal NFC forms.
bool canonicallyEqual(std::string_view a, std::string_view b);
std::string nfc(std::string_view text);

/// Full Unicode lower-casing (root locale).
std::string lowercased(std::string_view text);
/// Full Unicode upper-casing (root locale): "ß" becomes "SS".
std::string uppercased(std::string_view text);
/// Lower-cases ASCII letters only.
std::string asciiLowercased(std::string_view text);

} // namespace brannoway::text
