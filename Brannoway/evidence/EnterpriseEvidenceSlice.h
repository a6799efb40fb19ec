#pragma once

#include "Brannoway/evidence/EnterpriseEvidence.h"

#include <vector>

namespace brannoway {

/// The evidence's slice of the published state: the first page of evidence items.
struct EnterpriseEvidenceSlice
{
    std::vector<EnterpriseEvidence> evidences;

    bool operator==(const EnterpriseEvidenceSlice &) const = default;
};

} // namespace brannoway
