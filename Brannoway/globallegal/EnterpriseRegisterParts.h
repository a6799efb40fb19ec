#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalRecords.h"

#include <cstdint>
#include <string>

namespace brannoway {

// Parts that the records of several register families carry whole, beside the shapes of
// EnterpriseGlobalLegalRecords.h.

/// A record of the composed layout that keeps its identity, project, title and version in its
/// own keys beside the family's boundary (read by `registerrows::recordRows` around the kind's
/// reference and facts). A family names it once; each kind adds its reference and terms.
template <typename Boundary>
struct EnterpriseRegisterOwnedRecord : EnterpriseComposedRecord<Boundary, EnterpriseComposedIdentity::Record>
{
    std::string id;
    std::string projectID;
    std::string title;
    std::int64_t version = 0;
};

} // namespace brannoway
