#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalRecords.h"

#include <optional>
#include <string>

namespace brannoway {

// The pointers the data, AI and workforce registers attach to their bodies and records, and
// the rows of their revision histories. They carry digests, links and identifiers unchanged;
// the screens that build them check their content.

/// An evidence item by its SHA-256 digest. The digest leads, in the fields and the keys, so a
/// positional initialiser cannot put it in the place of the evidence identifier.
struct EnterpriseGovernanceEvidenceReference
{
    std::string sha256;
    std::optional<std::string> evidenceID;
    std::optional<std::string> reviewerID;
    std::optional<std::string> sourceURL;

    BRANNOWAY_RECORD(EnterpriseGovernanceEvidenceReference);
};

/// A rule source consulted; its rule version may be unknown.
using EnterpriseGovernanceRuleSourceReference =
    EnterpriseRegisterRuleSourceReference<EnterpriseRuleVersionPresence::Optional>;

/// Where a data asset's data comes from.
struct EnterpriseDataAssetSourceReference
{
    std::string sourceType;
    std::string sourceReference;
    std::optional<std::string> sourceURL;

    BRANNOWAY_RECORD(EnterpriseDataAssetSourceReference);
};

/// A supplier by reference and category.
struct EnterpriseGovernanceSupplierReference
{
    std::string supplierReference;
    std::string supplierCategory;

    BRANNOWAY_RECORD(EnterpriseGovernanceSupplierReference);
};

/// One version of a data asset, data transfer or AI system, read for a record the caller
/// already holds: its `id` is the version, "-" and the snapshot digest. `change_types` missing
/// or null reads as []; `change_reason` stands in for a missing or null `reason`.
using EnterpriseGovernanceRevision =
    EnterpriseRegisterRevision<EnterpriseRevisionStyle{.separator = '-',
                                                       .resourceFields = false,
                                                       .changeTypesMayBeMissing = true,
                                                       .changeReasonFallback = true}>;

/// One version of a workforce engagement, immigration case or personnel safety plan, naming
/// its record: its `id` is resource type, "-", resource identifier, "-" and the version.
using EnterpriseWorkforceRevision = EnterpriseRegisterRevision<EnterpriseRevisionStyle{
    .separator = '-', .resourceFields = true, .changeTypesMayBeMissing = true, .changeReasonFallback = true}>;

} // namespace brannoway
