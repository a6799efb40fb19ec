#pragma once

#include "Brannoway/support/RecordCodec.h"

// Row groups that the bodies of every register family send alike, for the families' tables
// (included by their sources only).

namespace brannoway::registerrows {

/// What every reassessment body sends first: the version the user saw and why it changes.
template <typename R> codec::FieldRows<R> reassessmentOpening()
{
    return codec::FieldRows<R>{
        codec::required("expected_version", &R::expectedVersion),
        codec::required("reassessment_reason", &R::reassessmentReason),
    };
}

/// The rules and evidence a body rests on: the rule pack and version when known, and both
/// reference lists, written even when empty.
template <typename R> codec::FieldRows<R> ruleBasis()
{
    return codec::FieldRows<R>{
        codec::optional("rule_pack_id", &R::rulePackID),
        codec::optional("rule_version", &R::ruleVersion),
        codec::required("rule_source_references", &R::ruleSourceReferences),
        codec::required("evidence_references", &R::evidenceReferences),
    };
}

/// The rule envelope of a body whose jurisdiction stands alone before its rule basis.
template <typename R> codec::FieldRows<R> ruleEnvelope()
{
    return codec::FieldRows<R>{
        codec::required("jurisdiction_code", &R::jurisdictionCode),
        ruleBasis<R>(),
    };
}

} // namespace brannoway::registerrows
