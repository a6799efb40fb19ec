/*
 * Builds the validation predicates that register families combine into their forms, along with the
 * list splitting and text tests those predicates use. Each factory moves its arguments into a
 * lambda that takes the form state and editor mode, or the editor input for link checks. A
 * predicate therefore owns its keys and can outlive the call that made it. `allOf`, `onlyIn` and
 * `when` wrap other predicates, and `guard` reads one compiled pattern list that the checks share
 * through a shared pointer. `RegisterSplitter::split` is the single tokenizer: `sortedCodeList`
 * and `nonEmptyList` both run it.
 */
#include "RegisterChecks.h"

#include "Brannoway/support/Digest.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/support/TextSearch.h"
#include "Brannoway/support/WebLink.h"
#include "Calderwick/registers/RegisterKind.h"

#include <algorithm>
#include <set>

namespace calderwick {

namespace text = brannoway::text;

RegisterPatterns compilePatterns(const std::vector<std::string_view> &patterns, bool caseInsensitive)
{
    // The result is never null, which `guard` relies on when it dereferences it. An empty pattern
    // list gives an empty vector, and a guard built on it passes everything.
    auto compiled = std::make_shared<std::vector<text::SearchPattern>>();
    compiled->reserve(patterns.size());
    // Order is kept, so `guard` tries the patterns in the order given.
    for (std::string_view pattern : patterns)
        compiled->emplace_back(pattern, caseInsensitive);
    return compiled;
}

std::vector<std::string> sortedCodeList(std::string_view input, std::u32string_view separators,
                                        bool upperCased, std::size_t limit)
{
    // Repeats are kept here because the `std::set` below removes them by exact bytes after
    // upper-casing. The default trimming and dropping of empty items still apply.
    const RegisterSplitter splitter{.separators = std::u32string(separators),
                                    .repeats = RegisterRepeats::Kept};
    std::set<std::string> codes;
    for (std::string &item : splitter.split(input)) {
        // Upper-casing before insertion merges case variants. For example, "cn, US,CN" split at
        // "," gives "CN", "US", "CN", and the set holds {"CN", "US"}.
        if (upperCased)
            item = text::uppercased(item);
        codes.insert(std::move(item));
    }
    std::vector<std::string> sorted(codes.begin(), codes.end());
    // A `limit` of 0 empties the list; it does not mean "no limit" as `RegisterSplitter::maximum`
    // does.
    if (sorted.size() > limit)
        sorted.resize(limit);
    return sorted;
}

bool isHexSHA256AsTyped(std::string_view value)
{
    // Only ASCII letters are lowered, so upper-case hex passes. Other scripts' characters are left
    // as they are and fail the lower-case test. Nothing is trimmed.
    return brannoway::isLowerHexSHA256(text::asciiLowercased(value));
}

bool isPlainHTTPSLink(std::string_view value)
{
    // The URL library vouches that the text parses; the components are read from the text as
    // written, since the library folds the scheme's case and reads "https:///x" as a host.
    constexpr std::string_view kPrefix = "https://";
    if (!brannoway::URLComponents::parse(value, brannoway::URLComponents::Schemes::Any) ||
        !value.starts_with(kPrefix))
        return false;
    // "?" and "#" cannot stand in the authority or the path of a parsed reference: either one
    // present, even with nothing after it, is a query or a fragment.
    if (value.find_first_of("?#") != std::string_view::npos)
        return false;
    const std::string_view authority =
        value.substr(kPrefix.size(), value.find('/', kPrefix.size()) - kPrefix.size());
    // An '@' in the authority means user information is present.
    if (authority.find('@') != std::string_view::npos)
        return false;
    // A bracketed host keeps everything through ']', so "[::1]:8080" gives "[::1]". Without ']',
    // `find` gives `npos`, `npos + 1` wraps to 0, and the host comes out empty.
    const std::string_view host = authority.starts_with('[') ? authority.substr(0, authority.find(']') + 1)
                                                             : authority.substr(0, authority.find(':'));
    return !host.empty();
}

namespace checks {

RegisterPredicate guard(std::vector<RegisterGuardedField> fields, RegisterPatterns patterns,
                        RegisterTextForm form)
{
    return [fields = std::move(fields), patterns = std::move(patterns), form](const RegisterFormState &state,
                                                                              RegisterEditorMode mode) {
        for (const RegisterGuardedField &field : fields) {
            // A field that is not sent in this mode is not searched at all.
            if (!appliesIn(field.modes, mode))
                continue;
            const std::string value =
                form == RegisterTextForm::Trimmed ? state.trimmed(field.key) : state.text(field.key);
            for (const text::SearchPattern &pattern : *patterns) {
                // The first hit fails the whole predicate, skipping the remaining patterns and
                // fields.
                if (pattern.isFoundIn(value))
                    return false;
            }
        }
        return true;
    };
}

RegisterPredicate https(std::vector<std::string> keys)
{
    return [keys = std::move(keys)](const RegisterFormState &state, RegisterEditorMode) {
        return std::all_of(keys.begin(), keys.end(), [&](const std::string &key) {
            // The stored text is passed without trimming. An empty key list passes.
            return brannoway::isEmptyOrHTTPSWithoutUserInfo(state.text(key));
        });
    };
}

RegisterPredicate sha256OrEmpty(std::string key)
{
    return [key = std::move(key)](const RegisterFormState &state, RegisterEditorMode) {
        // Trimmed first, so a value with blanks around it is accepted.
        const std::string value = state.trimmed(key);
        // Either case of the ASCII hexadecimal digits: nothing of another script passes as one.
        return value.empty() || isHexSHA256AsTyped(value);
    };
}

RegisterPredicate sha256(std::string key)
{
    return [key = std::move(key)](const RegisterFormState &state, RegisterEditorMode) {
        // Trimmed, but nothing is exempt: an empty value fails the 64-digit test.
        return isHexSHA256AsTyped(state.trimmed(key));
    };
}

RegisterPredicate sha256AsTyped(std::string key)
{
    return [key = std::move(key)](const RegisterFormState &state, RegisterEditorMode) {
        // The stored text is tested untouched, so a trailing space fails.
        return isHexSHA256AsTyped(state.text(key));
    };
}

RegisterLinkPredicate linked(std::string key, std::string source)
{
    return [key = std::move(key), source = std::move(source)](const RegisterEditorInput &input) {
        // The stored id goes to `isLinked` as it is, including an empty one.
        return input.isLinked(source, input.state.text(key));
    };
}

RegisterLinkPredicate linkedOrEmpty(std::string key, std::string source)
{
    return [key = std::move(key), source = std::move(source)](const RegisterEditorInput &input) {
        const std::string &id = input.state.text(key);
        // Only an exactly empty id is excused; a blank id still goes to `isLinked`.
        return id.empty() || input.isLinked(source, id);
    };
}

namespace {

template <typename Compare>
RegisterPredicate characterCount(std::string key, std::size_t count, Compare compare)
{
    return [key = std::move(key), count, compare](const RegisterFormState &state, RegisterEditorMode) {
        // The comparison is compare(actual, count). For example, `atLeastCharacters` with 3 on "
        // ab " trims to "ab", counts 2, and 2 >= 3 fails.
        return compare(text::characterCount(state.trimmed(key)), count);
    };
}

} // namespace

RegisterPredicate atLeastCharacters(std::string key, std::size_t count)
{
    return characterCount(std::move(key), count, std::greater_equal<>());
}

RegisterPredicate exactlyCharacters(std::string key, std::size_t count)
{
    return characterCount(std::move(key), count, std::equal_to<>());
}

RegisterPredicate atMostCharacters(std::string key, std::size_t count)
{
    return characterCount(std::move(key), count, std::less_equal<>());
}

RegisterPredicate currency(std::string key)
{
    return [key = std::move(key)](const RegisterFormState &state, RegisterEditorMode) {
        // The length test counts bytes, so any non-ASCII character breaks the three-letter run.
        // For example, " usd" becomes "USD" and passes, while "US" fails.
        const std::string value = state.upperTrimmed(key);
        return value.size() == 3 &&
               std::all_of(value.begin(), value.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    };
}

RegisterPredicate dateOrder(std::string startKey, std::string endKey)
{
    return [startKey = std::move(startKey), endKey = std::move(endKey)](const RegisterFormState &state,
                                                                        RegisterEditorMode) {
        const std::string start = state.trimmed(startKey);
        const std::string end = state.trimmed(endKey);
        // The dates compare as plain strings. A missing side passes, and equal values pass because
        // only a strictly smaller end fails.
        return start.empty() || end.empty() || !(end < start);
    };
}

RegisterPredicate nonBlank(std::vector<std::string> keys)
{
    return [keys = std::move(keys)](const RegisterFormState &state, RegisterEditorMode) {
        // An empty key list passes.
        return std::none_of(keys.begin(), keys.end(),
                            [&](const std::string &key) { return text::isBlank(state.text(key)); });
    };
}

RegisterPredicate selected(std::string key)
{
    return [key = std::move(key)](const RegisterFormState &state, RegisterEditorMode) {
        // No trimming: a lone space counts as a selection.
        return !state.text(key).empty();
    };
}

RegisterPredicate distinctSelections(std::string first, std::string second)
{
    return [first = std::move(first), second = std::move(second)](const RegisterFormState &state,
                                                                  RegisterEditorMode) {
        const std::string &a = state.text(first);
        const std::string &b = state.text(second);
        // Exact byte comparison, and an empty side fails.
        return !a.empty() && !b.empty() && a != b;
    };
}

RegisterPredicate requiredWith(std::string key, std::string required)
{
    return [key = std::move(key), required = std::move(required)](const RegisterFormState &state,
                                                                  RegisterEditorMode) {
        // When `key` is blank the check passes whatever `required` holds.
        return text::isBlank(state.text(key)) || !text::isBlank(state.text(required));
    };
}

RegisterPredicate nonEmptyList(std::string key, const RegisterSplitter &splitter)
{
    // The splitter is copied into the lambda, so the caller's splitter need not outlive the
    // predicate.
    return [key = std::move(key), splitter](const RegisterFormState &state, RegisterEditorMode) {
        return !splitter.split(state.text(key)).empty();
    };
}

RegisterLinkPredicate offered(std::vector<RegisterLinkField> fields, bool emptyPasses)
{
    return [fields = std::move(fields), emptyPasses](const RegisterEditorInput &input) {
        return std::all_of(fields.begin(), fields.end(), [&](const RegisterLinkField &field) {
            const std::string &value = input.state.text(field.key);
            // `emptyPasses` excuses only an exactly empty value; any other value must be offered
            // by the field's own source.
            return (emptyPasses && value.empty()) || input.isLinked(field.source, value);
        });
    };
}

RegisterPredicate allOf(std::vector<RegisterPredicate> predicates)
{
    return [predicates = std::move(predicates)](const RegisterFormState &state, RegisterEditorMode mode) {
        // Predicates run in order and stop at the first failure. An empty list passes.
        return std::all_of(predicates.begin(), predicates.end(),
                           [&](const RegisterPredicate &predicate) { return predicate(state, mode); });
    };
}

RegisterPredicate onlyIn(RegisterModes modes, RegisterPredicate predicate)
{
    return
        [modes, predicate = std::move(predicate)](const RegisterFormState &state, RegisterEditorMode mode) {
            // Outside `modes` the inner predicate is not run at all.
            return !appliesIn(modes, mode) || predicate(state, mode);
        };
}

RegisterPredicate when(std::string key, std::vector<std::string> values, RegisterPredicate predicate)
{
    return [key = std::move(key), values = std::move(values),
            predicate = std::move(predicate)](const RegisterFormState &state, RegisterEditorMode mode) {
        const std::string &value = state.text(key);
        // The stored value must match one entry exactly; otherwise the check passes without
        // running `predicate`.
        return std::find(values.begin(), values.end(), value) == values.end() || predicate(state, mode);
    };
}

} // namespace checks

std::vector<std::string> RegisterSplitter::split(std::string_view input) const
{
    std::vector<std::string> items;
    // Holds the NFC form of each kept item, while `items` keeps the typed form. The first spelling
    // therefore survives when a later one is equivalent.
    std::set<std::string> keptForms;
    std::u32string current;
    // Runs at every separator and once after the loop, so the last item is kept. When `dropEmpty`
    // is off, a trailing separator or empty input yields a final empty item.
    const auto finish = [&] {
        std::string item = text::fromScalars(current);
        current.clear();
        if (trim)
            item = text::trimmed(item);
        if (dropEmpty && item.empty())
            return;
        // Upper-casing happens before the repeat test, so with `upperCased` the items "a, b,,A"
        // give "A", "B", and the second "A" is dropped. Without it, both "a" and "A" are kept.
        if (upperCased)
            item = text::uppercased(item);
        // Each kept item's canonical form is taken once, so repeats cost a set lookup.
        if (repeats == RegisterRepeats::DropEquivalent && !keptForms.insert(text::nfc(item)).second)
            return;
        items.push_back(std::move(item));
    };
    for (char32_t scalar : text::toScalars(input)) {
        if (separators.find(scalar) != std::u32string::npos)
            finish();
        else
            current.push_back(scalar);
    }
    finish();
    if (sorted)
        std::sort(items.begin(), items.end());
    // The cap applies after sorting, so a sorted list keeps its smallest items.
    if (maximum > 0 && items.size() > maximum)
        items.resize(maximum);
    return items;
}

} // namespace calderwick
