#pragma once

#include "Brannoway/diligence/EnterpriseEntityDiligenceRecords.h"
#include "Brannoway/errors/EnterpriseEntityDiligenceContractError.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace brannoway {

/// The checks the due-diligence register applies beyond decoding. The answer checks run after
/// a whole answer has decoded and before any record of it is handed on; any failure discards
/// the answer. All are pure and may run on any thread.
class EnterpriseEntityDiligenceContract
{
public:
    EnterpriseEntityDiligenceContract() = delete;

    /// At most `maximum` records, no two with the same `id` (compared as exact text).
    /// Throws `invalidResponse`.
    template <typename Record> static void validateList(const std::vector<Record> &items, std::size_t maximum)
    {
        if (items.size() > maximum)
            throw EnterpriseEntityDiligenceContractError::invalidResponse();
        std::unordered_set<std::string_view> identifiers;
        identifiers.reserve(items.size());
        for (const Record &item : items) {
            if (!identifiers.insert(std::string_view(item.id)).second)
                throw EnterpriseEntityDiligenceContractError::invalidResponse();
        }
    }

    /// An internet date-time ("2026-03-01T08:00:00Z", "...+08:00", with or without a fraction
    /// of the second) naming a real date and time.
    static bool isISO8601(std::string_view text);

    /// The identifier as one encoded path segment: trimmed, then refused when empty, "." or "..",
    /// longer than 128 characters or 1,024 bytes, holding a control character (C0, DEL, C1)
    /// anywhere, or not valid UTF-8; every byte outside the unreserved set is percent-encoded.
    /// Every refusal is `invalidPathSegment`, before anything is sent.
    static std::string pathSegment(std::string_view raw);

    /// A subject's events in the order received form one linked chain: sequences 1, 2, 3 ...
    /// without gap, repeat or reordering; the three digests of each event lower-case
    /// SHA-256 text; the first event with no previous digest and every later one carrying its
    /// predecessor's `eventSHA256`. Only the links are checked: the client cannot recompute
    /// the digests. Throws `invalidResponse`.
    static void validateEvents(const std::vector<EnterpriseEntityDiligenceEvent> &events);
};

} // namespace brannoway
