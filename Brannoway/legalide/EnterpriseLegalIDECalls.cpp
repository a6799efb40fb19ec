/*
 * Reads the complete legal IDE capability list from the service, 100 items per page, and checks
 * that each page echoes the limit and offset that were asked for. Only the first capability seen
 * for each code is kept. Paging ends on an empty or short page. After ten full pages, a one-item
 * probe at offset 1,000 decides between returning the list and failing with listLimitExceeded.
 */
#include "EnterpriseLegalIDECalls.h"

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/support/Text.h"

#include <set>

namespace brannoway {

std::vector<EnterpriseLegalIDECapability> getLegalIDECapabilities(const EnterpriseAPIClient &client,
                                                                  const std::string &sessionJTI,
                                                                  std::stop_token stop)
{
    constexpr std::int64_t kPageSize = 100;
    constexpr std::int64_t kCeiling = 1000;
    const std::string path = "/qa/ide/capabilities";
    std::vector<EnterpriseLegalIDECapability> result;
    std::set<std::string> seen;
    for (std::int64_t offset = 0;; offset += kPageSize) {
        throwIfStopRequested(stop);
        EnterpriseLegalIDECapabilityEnvelope page = client.send<EnterpriseLegalIDECapabilityEnvelope>(
            path, EnterpriseHTTPMethod::Get, EnterpriseAPIClient::pageQuery(kPageSize, offset), sessionJTI,
            stop);
        if (page.limit != kPageSize || page.offset != offset || page.total < 0 ||
            static_cast<std::int64_t>(page.items.size()) > kPageSize)
            throw EnterpriseAPIError::invalidResponse();
        if (page.items.empty())
            return result;
        const bool ended = static_cast<std::int64_t>(page.items.size()) < kPageSize;
        for (EnterpriseLegalIDECapability &capability : page.items) {
            std::string key = text::trimmed(capability.capabilityCode);
            if (key.empty())
                throw EnterpriseAPIError::invalidResponse();
            // The key is the trimmed code in NFC form, so codes that differ only in surrounding
            // space or Unicode composition count as duplicates; the kept item keeps its code as
            // the service sent it.
            if (seen.insert(text::nfc(key)).second)
                result.push_back(std::move(capability));
        }
        if (ended)
            return result;
        // With 100 and 1,000 the bound is 800, so pages at offsets 0 through 900 are read and the
        // loop breaks after the tenth.
        if (offset > kCeiling - 2 * kPageSize)
            break;
    }
    throwIfStopRequested(stop);
    const EnterpriseLegalIDECapabilityEnvelope probe = client.send<EnterpriseLegalIDECapabilityEnvelope>(
        path, EnterpriseHTTPMethod::Get, EnterpriseAPIClient::pageQuery(1, kCeiling), sessionJTI, stop);
    if (probe.limit != 1 || probe.offset != kCeiling || probe.total < 0 || probe.items.size() > 1)
        throw EnterpriseAPIError::invalidResponse();
    if (probe.items.size() == 1)
        throw EnterpriseAPIError::listLimitExceeded(kCeiling);
    return result;
}

} // namespace brannoway
