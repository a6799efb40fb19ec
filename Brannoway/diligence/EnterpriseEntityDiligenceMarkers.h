#pragma once

#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

namespace brannoway {

// The governance boundaries of the due-diligence register. An answer that claims an outside
// query, a connected provider, a credit score, an automated adverse action, an inferred
// relationship or a lost historical snapshot must not decode at all, so a record holds each
// such field as a marker that decodes from exactly one JSON value and carries nothing else.
// A value of the right JSON type but the wrong content is data corrupted ("Expected false",
// ...) at the field's path; the other failures are the reader's own kinds. A marker reads
// only the value it is given: the record's table makes its key required.

/// Accepts `false`; `true` is "Expected false", null value-not-found, other JSON a type
/// mismatch.
struct EnterpriseEntityRequiredFalse
{
    static EnterpriseEntityRequiredFalse decode(const nlohmann::json &json, const CodingPath &path = {});
    bool operator==(const EnterpriseEntityRequiredFalse &) const = default;
};

/// Accepts `true`; `false` is "Expected true", other JSON as for the false marker.
struct EnterpriseEntityRequiredTrue
{
    static EnterpriseEntityRequiredTrue decode(const nlohmann::json &json, const CodingPath &path = {});
    bool operator==(const EnterpriseEntityRequiredTrue &) const = default;
};

/// Accepts the text "not_connected" as written; another text is "Expected not_connected",
/// null value-not-found, other JSON a type mismatch.
struct EnterpriseEntityRequiredNotConnected
{
    static EnterpriseEntityRequiredNotConnected decode(const nlohmann::json &json,
                                                       const CodingPath &path = {});
    bool operator==(const EnterpriseEntityRequiredNotConnected &) const = default;
};

/// Accepts JSON null; any other value, of any type, is "Expected null".
struct EnterpriseEntityRequiredNull
{
    static EnterpriseEntityRequiredNull decode(const nlohmann::json &json, const CodingPath &path = {});
    bool operator==(const EnterpriseEntityRequiredNull &) const = default;
};

namespace codec {

/// Every marker sees a null itself, so it reports null in its own way (the null marker takes
/// it as its value); a marker carries nothing, so two of a kind are always equal.
template <typename Marker> struct MarkerValueTraits
{
    static constexpr bool kNullIsValue = true;
    static bool equal(const Marker &, const Marker &) { return true; }
};

template <>
struct ValueTraits<EnterpriseEntityRequiredFalse> : MarkerValueTraits<EnterpriseEntityRequiredFalse>
{
};
template <> struct ValueTraits<EnterpriseEntityRequiredTrue> : MarkerValueTraits<EnterpriseEntityRequiredTrue>
{
};
template <>
struct ValueTraits<EnterpriseEntityRequiredNotConnected>
    : MarkerValueTraits<EnterpriseEntityRequiredNotConnected>
{
};
template <> struct ValueTraits<EnterpriseEntityRequiredNull> : MarkerValueTraits<EnterpriseEntityRequiredNull>
{
};

} // namespace codec

} // namespace brannoway
