#pragma once

#include "Brannoway/client/JSONValue.h"
#include "Brannoway/contractreview/EnterpriseContractAnalysisSnapshot.h"
#include "Brannoway/contractreview/EnterpriseContractDualAxis.h"
#include "Brannoway/contractreview/EnterpriseContractReviewContext.h"
#include "Brannoway/contractreview/EnterpriseContractReviewRequest.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway {

/// One deterministic screening of a contract, as the service answers it. Two forms are
/// accepted: the legacy form of eleven members, and version 2, which adds the frozen review
/// context and its screening and chains every part together by digests. Only a version-2
/// analysis can be bound to a request (`requiringBinding`), and only a bound one is shown.
struct EnterpriseContractAnalysis
{
    std::string contractID;
    std::string contractTitle;
    std::string contractContentSHA256;
    JSONValue analysisSummary;
    std::vector<JSONValue> detailedAnalysis;
    std::vector<JSONValue> keywordAnalysis;
    std::vector<std::string> riskPoints;
    std::vector<std::string> suggestions;
    EnterpriseContractDualAxisAssessment dualAxisAssessment;
    EnterpriseContractAnalysisSnapshot analysisSnapshot;
    std::string reviewSummary;
    /// Present exactly in version 2.
    std::optional<EnterpriseContractReviewContext> reviewContext;
    std::optional<EnterpriseContractContextScreening> contextScreening;

    /// A member set outside the form's keys is the exact-key decoding error, a member of the
    /// wrong JSON type its decoding error; any other breach `EnterpriseAPIError::invalidResponse`.
    static EnterpriseContractAnalysis decode(const nlohmann::json &json, const CodingPath &path = {});
    /// The table of the form of `version`: 2, or any other for the legacy form.
    static const codec::RecordSchema<EnterpriseContractAnalysis> &schema(std::int64_t version = 2);

    /// The version-2 rules of the summary members against their detail lists.
    static void validateV2Summary(const EnterpriseContractAnalysis &analysis);

    /// Returns the analysis when its review context describes exactly `request` of the
    /// enterprise `enterpriseID`; throws `EnterpriseAPIError::invalidResponse` otherwise.
    [[nodiscard]] EnterpriseContractAnalysis requiringBinding(const EnterpriseContractReviewRequest &request,
                                                              std::string_view enterpriseID) const;

    [[nodiscard]] std::string presentationText() const;

    bool operator==(const EnterpriseContractAnalysis &) const = default;
};

} // namespace brannoway
