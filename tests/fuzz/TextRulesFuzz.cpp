// The text rules every check of the tree stands on, and the idempotency keys made from any
// operation name.

#include "Brannoway/client/EnterpriseIdempotencyKey.h"
#include "Brannoway/client/EnterpriseNativeTransport.h"
#include "Brannoway/errors/EnterpriseEntityDiligenceContractError.h"
#include "Brannoway/support/Text.h"
#include "FuzzSupport.h"

namespace brannoway::fuzz {
namespace {

// Checks prefixes at several limits on any bytes, and the round-trip rules (whole prefix,
// trimming, NFC) only on valid UTF-8.
void checkText(std::string_view input)
{
    const std::size_t characters = text::characterCount(input);
    // The byte cap is three bytes per character plus one: limit 7 allows 22 bytes, so seven
    // four-byte characters (28 bytes) must be cut by the byte cap first.
    for (const std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{7}, input.size() / 2}) {
        const std::string prefix = text::characterPrefix(input, limit, limit * 3 + 1);
        require(prefix.size() <= limit * 3 + 1, "a prefix keeps its byte limit");
        // A prefix can hold neither more characters than asked for nor more than the input has.
        require(text::characterCount(prefix) <= std::min(limit, characters),
                "a prefix keeps its character limit");
    }
    if (text::isValidUtf8(input)) {
        // No byte cap is passed here, so a prefix of every character must give back the input
        // unchanged.
        const std::string whole = text::characterPrefix(input, characters);
        require(whole == input, "a prefix of every character is the text");
        const std::string trimmed = text::trimmed(input);
        require(text::isTrimmed(trimmed) && text::trimmed(trimmed) == trimmed, "trimming is done once");
        const std::string normal = text::nfc(input);
        // NFC applied a second time must change nothing, and its result must stay canonically
        // equal to the input.
        require(text::nfc(normal) == normal && text::canonicallyEqual(normal, input), "NFC is a fixed point");
    }
    (void)text::lowercased(input);
    (void)text::uppercased(input);
    (void)text::containsWhitespaceOrControl(input);
    (void)text::scalarCount(input);
    (void)enterpriseIsOpaqueIdentifier(input);
}

void checkIdempotencyKey(std::string_view operation)
{
    // A key is made from any bytes at all, including empty and invalid UTF-8 input.
    const std::string key = EnterpriseEntityDiligenceIdempotencyKey::make(operation);
    try {
        EnterpriseEntityDiligenceIdempotencyKey::validate(key);
    } catch (const EnterpriseEntityDiligenceContractError &) {
        // Only the contract error is turned into a broken rule; any other exception from
        // validating a made key escapes and is reported as a crash.
        require(false, "every made key passes its own validation");
    }
    // The raw input is validated as a key too, where a refusal is the expected answer.
    allowingRefusals([&] { EnterpriseEntityDiligenceIdempotencyKey::validate(operation); });
}

} // namespace
} // namespace brannoway::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text = brannoway::fuzz::bytes(data, size);
    brannoway::fuzz::checkText(text);
    brannoway::fuzz::checkIdempotencyKey(text);
    return 0;
}
