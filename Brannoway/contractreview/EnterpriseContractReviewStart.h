#pragma once

#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brannoway {

// The legal review of a contract held on the service: starting one returns the questions
// the reviewer answers, one answer per question. Unknown keys are ignored and no field is
// checked beyond its JSON type; category and weight mean what the service makes them mean.

struct EnterpriseContractReviewQuestion
{
    std::string id;
    std::string question;
    std::optional<std::string> category;
    std::optional<std::int64_t> weight;

    BRANNOWAY_RECORD(EnterpriseContractReviewQuestion);
};

/// The reply to starting a review.
struct EnterpriseContractReviewStart
{
    std::string reviewID;
    std::vector<EnterpriseContractReviewQuestion> questions;

    BRANNOWAY_RECORD(EnterpriseContractReviewStart);
};

/// The reviewer's answer (possibly empty) to the question `id`.
struct EnterpriseContractReviewAnswer
{
    std::string id;
    std::string answer;

    BRANNOWAY_RECORD(EnterpriseContractReviewAnswer);
};

} // namespace brannoway
