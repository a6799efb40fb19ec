#pragma once

// The primitives register families write their checks and list inputs from. Each returns a
// predicate (RegisterForm.h); a family pairs it with its own message, in its own order.

#include "Calderwick/registers/RegisterForm.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway::text {
class SearchPattern;
}

namespace calderwick {

/// Whether a value is tested as typed or trimmed.
enum class RegisterTextForm
{
    AsTyped,
    Trimmed,
};

/// A guarded value: the field and the modes in which it is sent (and so searched).
struct RegisterGuardedField
{
    std::string key;
    RegisterModes modes = RegisterModes::Both;
};

/// Compiled search patterns, shared by the checks of a family.
using RegisterPatterns = std::shared_ptr<const std::vector<brannoway::text::SearchPattern>>;
/// Compiles `patterns` (ICU syntax) once, each searched case-insensitively when asked.
[[nodiscard]] RegisterPatterns compilePatterns(const std::vector<std::string_view> &patterns,
                                               bool caseInsensitive);

/// What repeated items of a split list become.
enum class RegisterRepeats
{
    /// Canonically equivalent repeats after the first are dropped.
    DropEquivalent,
    Kept,
};

/// A list typed as one text: split at any of `separators`, each item trimmed or not, empty
/// items dropped or not, upper-cased or not (before repeats are compared), repeats dropped or
/// kept, sorted or not, capped or not.
struct RegisterSplitter
{
    std::u32string separators = U",，\n";
    bool trim = true;
    bool dropEmpty = true;
    RegisterRepeats repeats = RegisterRepeats::DropEquivalent;
    /// Codes: each item upper-cased (root locale), so "cn" and "CN" are one item.
    bool upperCased = false;
    /// The items sorted by code point, after repeats are dropped.
    bool sorted = false;
    /// At most this many items are kept, the first ones (0: no limit).
    std::size_t maximum = 0;

    [[nodiscard]] std::vector<std::string> split(std::string_view text) const;
};

/// A link field and the lookup or kind whose records it must name.
struct RegisterLinkField
{
    std::string key;
    std::string source;
};

/// A list typed as one text, sent as a set of codes: split at `separators` only, each item
/// trimmed (and upper-cased when asked), empty items and repeats dropped, sorted in character
/// order (digits before capitals), the first `limit` kept.
[[nodiscard]] std::vector<std::string> sortedCodeList(std::string_view text, std::u32string_view separators,
                                                      bool upperCased, std::size_t limit);

/// Exactly 64 hexadecimal digits of either case as typed: nothing trimmed, no other script's
/// digits.
[[nodiscard]] bool isHexSHA256AsTyped(std::string_view text);
/// An HTTPS address as typed: it parses, its scheme is exactly "https", it has a host, no user
/// or password, and neither a query nor a fragment (empty ones after "?" or "#" included).
[[nodiscard]] bool isPlainHTTPSLink(std::string_view text);

namespace checks {

/// Fails when any pattern is found in any of the fields that apply in the mode; fields and
/// patterns in order.
[[nodiscard]] RegisterPredicate guard(std::vector<RegisterGuardedField> fields, RegisterPatterns patterns,
                                      RegisterTextForm form = RegisterTextForm::AsTyped);
/// Every field empty after trimming, or an HTTPS link without user information.
[[nodiscard]] RegisterPredicate https(std::vector<std::string> keys);
/// Empty after trimming, or 64 hexadecimal digits in either case.
[[nodiscard]] RegisterPredicate sha256OrEmpty(std::string key);
/// 64 hexadecimal digits in either case after trimming (empty fails).
[[nodiscard]] RegisterPredicate sha256(std::string key);
/// 64 hexadecimal digits (ASCII) in either case as typed: nothing is trimmed, so a blank at
/// either end fails.
[[nodiscard]] RegisterPredicate sha256AsTyped(std::string key);
/// The trimmed field's characters (grapheme clusters) are at least / exactly / at most `count`.
[[nodiscard]] RegisterPredicate atLeastCharacters(std::string key, std::size_t count);
[[nodiscard]] RegisterPredicate exactlyCharacters(std::string key, std::size_t count);
[[nodiscard]] RegisterPredicate atMostCharacters(std::string key, std::size_t count);
/// Three letters A-Z after trimming and upper-casing.
[[nodiscard]] RegisterPredicate currency(std::string key);
/// When both trimmed dates are present, the end does not sort before the start (ISO dates
/// compare in time order as text).
[[nodiscard]] RegisterPredicate dateOrder(std::string startKey, std::string endKey);
/// Each field holds something after trimming.
[[nodiscard]] RegisterPredicate nonBlank(std::vector<std::string> keys);
/// The field holds something as stored (a picker's selection).
[[nodiscard]] RegisterPredicate selected(std::string key);
/// Both selections present and different.
[[nodiscard]] RegisterPredicate distinctSelections(std::string first, std::string second);
/// When `key` holds something after trimming, so does `required`.
[[nodiscard]] RegisterPredicate requiredWith(std::string key, std::string required);
/// The field split by `splitter` gives at least one item.
[[nodiscard]] RegisterPredicate nonEmptyList(std::string key, const RegisterSplitter &splitter);

/// The field holds, as stored, the id of one of the records the editor offers for `source`;
/// `OrEmpty`: or nothing (an optional link).
[[nodiscard]] RegisterLinkPredicate linked(std::string key, std::string source);
[[nodiscard]] RegisterLinkPredicate linkedOrEmpty(std::string key, std::string source);
/// Each field names, as stored, a record the editor offers from its source; with
/// `emptyPasses`, a field holding nothing passes.
[[nodiscard]] RegisterLinkPredicate offered(std::vector<RegisterLinkField> fields, bool emptyPasses = false);

/// All of `predicates` hold.
[[nodiscard]] RegisterPredicate allOf(std::vector<RegisterPredicate> predicates);
/// `predicate` in the modes given; passes in the others.
[[nodiscard]] RegisterPredicate onlyIn(RegisterModes modes, RegisterPredicate predicate);
/// `predicate` while the field `key` holds one of `values` as stored (a picker's choice);
/// passes otherwise.
[[nodiscard]] RegisterPredicate when(std::string key, std::vector<std::string> values,
                                     RegisterPredicate predicate);

} // namespace checks

} // namespace calderwick
