#include "EnterpriseIdempotencyKey.h"

#include "Brannoway/errors/EnterpriseEntityDiligenceContractError.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/Text.h"

#include <unicode/uchar.h>

#include <vector>

namespace brannoway {

namespace {

constexpr std::size_t kMinimumLength = 16;
constexpr std::size_t kMaximumLength = 80;
constexpr std::string_view kKeyPrefix = "entity-";

bool isLetterOrNumber(const std::string &character)
{
    const std::u32string scalars = text::toScalars(character);
    if (scalars.empty())
        return false;
    const auto first = static_cast<UChar32>(scalars.front());
    return u_hasBinaryProperty(first, UCHAR_ALPHABETIC) ||
           u_getIntPropertyValue(first, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool isKeyCharacter(const std::string &character)
{
    return character == "." || character == "_" || character == ":" || character == "-" ||
           isLetterOrNumber(character);
}

/// A character that begins with a mark or a joiner stands alone only at the start of a text
/// or after a control character; placed after "-" or any kept character it would join that
/// character and make it one no key may hold.
bool joinsPrecedingCharacter(const std::string &character)
{
    const std::u32string scalars = text::toScalars(character);
    if (scalars.empty())
        return false;
    const auto kind =
        u_getIntPropertyValue(static_cast<UChar32>(scalars.front()), UCHAR_GRAPHEME_CLUSTER_BREAK);
    return kind == U_GCB_EXTEND || kind == U_GCB_ZWJ || kind == U_GCB_SPACING_MARK;
}

} // namespace

std::string EnterpriseEntityDiligenceIdempotencyKey::make(std::string_view operation)
{
    std::string name;
    for (const std::string &character : text::characters(text::lowercased(operation))) {
        if (isKeyCharacter(character) && !joinsPrecedingCharacter(character))
            name += character;
    }
    if (name.empty())
        name = "command";
    const std::string uuid = randomUUID();
    // Cut the name, never the random part: the key must stay unique.
    const std::size_t room = kMaximumLength - kKeyPrefix.size() - 1 - uuid.size();
    const std::vector<std::string> nameCharacters = text::characters(name);
    if (nameCharacters.size() > room) {
        name.clear();
        for (std::size_t i = 0; i < room; ++i)
            name += nameCharacters[i];
    }
    return std::string(kKeyPrefix) + name + "-" + uuid;
}

void EnterpriseEntityDiligenceIdempotencyKey::validate(std::string_view key)
{
    if (!text::isValidUtf8(key))
        throw EnterpriseEntityDiligenceContractError::invalidIdempotencyKey();
    const std::vector<std::string> keyCharacters = text::characters(key);
    if (keyCharacters.size() < kMinimumLength || keyCharacters.size() > kMaximumLength ||
        !isLetterOrNumber(keyCharacters.front()))
        throw EnterpriseEntityDiligenceContractError::invalidIdempotencyKey();
    for (const std::string &character : keyCharacters) {
        if (!isKeyCharacter(character))
            throw EnterpriseEntityDiligenceContractError::invalidIdempotencyKey();
    }
}

} // namespace brannoway
