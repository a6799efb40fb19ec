#include "EnterpriseEntityDiligenceContract.h"

#include "Brannoway/client/EnterprisePathSegment.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/support/Timestamps.h"

namespace brannoway {

namespace {

constexpr std::size_t kMaximumPathSegmentLength = 128;

void requireDiligenceAnswer(bool condition)
{
    if (!condition)
        throw EnterpriseEntityDiligenceContractError::invalidResponse();
}

} // namespace

bool EnterpriseEntityDiligenceContract::isISO8601(std::string_view text)
{
    return parseInternetDateTime(text, FractionRule::Optional).has_value();
}

std::string EnterpriseEntityDiligenceContract::pathSegment(std::string_view raw)
{
    if (!text::isValidUtf8(raw))
        throw EnterpriseEntityDiligenceContractError::invalidPathSegment();
    const std::string segment = text::trimmed(raw);
    // Trimming takes line breaks off the ends only; one inside, like any other control
    // character, is refused by the shared segment rule, and so is reported as this register's
    // own error rather than as a bad answer of the service.
    const bool usable = text::characterCount(segment) <= kMaximumPathSegmentLength &&
                        enterpriseIsSendablePathSegment(segment);
    if (!usable)
        throw EnterpriseEntityDiligenceContractError::invalidPathSegment();
    return enterpriseEncodedPathSegment(segment);
}

void EnterpriseEntityDiligenceContract::validateEvents(
    const std::vector<EnterpriseEntityDiligenceEvent> &events)
{
    const EnterpriseEntityDiligenceEvent *previous = nullptr;
    for (const EnterpriseEntityDiligenceEvent &event : events) {
        // A previous event passed this test, so its sequence is its position and has a successor.
        requireDiligenceAnswer(event.sequence == (previous == nullptr ? 1 : previous->sequence + 1));
        requireDiligenceAnswer(isLowerHexSHA256(event.requestSHA256) &&
                               isLowerHexSHA256(event.payloadSHA256) && isLowerHexSHA256(event.eventSHA256));
        if (previous == nullptr)
            requireDiligenceAnswer(!event.previousEventSHA256.has_value());
        else
            requireDiligenceAnswer(event.previousEventSHA256 == previous->eventSHA256);
        previous = &event;
    }
}

} // namespace brannoway
