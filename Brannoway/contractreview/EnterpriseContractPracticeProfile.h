#pragma once

#include "Brannoway/client/JSONValue.h"
#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway {

/// The members of an effective practice profile, as `validateEffective` checks them. The
/// profile record keeps the value as sent, which a review request pins and the digests cover.
struct EnterpriseContractEffectiveProfile
{
    std::string profileID;
    std::int64_t version = 0;
    std::string profileSHA256;
    std::string effectiveSummarySHA256;
    std::vector<std::string> practiceAreas;
    std::string riskPosture;
    std::vector<std::string> escalationThresholds;
    std::vector<std::string> houseStyle;
    std::vector<std::string> prohibitedActions;

    /// Refuses with `EnterpriseAPIError::invalidResponse` any breach of the members' rules
    /// (the digests are checked by `validateEffective`).
    BRANNOWAY_DECODED_RECORD(EnterpriseContractEffectiveProfile);
};

/// The enterprise's contract practice profile in force: the facts an automated review runs
/// under, bound by two digests over their canonical form. A review request pins it, so the
/// service analyses under exactly the profile the user was shown. Made only by decoding.
struct EnterpriseContractPracticeProfile
{
    static constexpr std::array<std::string_view, 10> kPracticeAreas{"civil_litigation",
                                                                     "contract",
                                                                     "corporate",
                                                                     "criminal",
                                                                     "data_privacy",
                                                                     "family",
                                                                     "intellectual_property",
                                                                     "labor",
                                                                     "real_estate",
                                                                     "regulatory_compliance"};
    static constexpr std::array<std::string_view, 3> kRiskPostures{"conservative", "balanced", "assertive"};
    static constexpr std::array<std::string_view, 6> kEscalationThresholds{
        "conflicting_authority", "criminal_exposure",   "irreversible_action",
        "low_confidence",        "regulatory_deadline", "rights_expiry_risk"};
    static constexpr std::array<std::string_view, 6> kHouseStyles{
        "citation_first", "concise", "evidence_first", "irac", "plain_language", "uncertainty_explicit"};
    static constexpr std::array<std::string_view, 6> kProhibitedActions{
        "autonomous_filing",        "autonomous_payment", "bypass_authorization",
        "expose_confidential_data", "invent_citations",   "suppress_human_review"};

    /// The service's sequence number of the profile state.
    std::int64_t stateSequence = 0;
    std::int64_t historyCount = 0;
    /// Null when no profile is in force (review then runs under the default screening
    /// policy only), else the effective profile object.
    JSONValue effective;

    /// Refuses with `EnterpriseAPIError::invalidResponse` any breach of the profile's rules.
    BRANNOWAY_DECODED_RECORD(EnterpriseContractPracticeProfile);

    /// Checks an effective value: null passes; an object must hold exactly the nine keys
    /// with valid values, and its facts must digest to "effective_summary_sha256". With a
    /// scope (the review context's members), the facts and the scope's "scope_type",
    /// "scope_id" and "scope_owner_user_id" must also digest to "profile_sha256".
    static void validateEffective(const JSONValue &effective, const JSONValue::Object *scope = nullptr);

    /// The multi-line text of a validated effective value.
    static std::string describe(const JSONValue &effective);

    /// The effective object reduced to its four identity keys; null without one.
    [[nodiscard]] JSONValue pin() const;
    [[nodiscard]] std::string presentationText() const;
};

} // namespace brannoway
