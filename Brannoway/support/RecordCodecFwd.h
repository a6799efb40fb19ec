#pragma once

#include "Brannoway/support/DecodingError.h"

#include <nlohmann/json_fwd.hpp>

// Names of the record codec that record headers mention without pulling its templates in.

namespace brannoway::codec {

/// The ordered field table of a record type (RecordCodec.h).
template <typename T> class RecordSchema;

/// How the codec treats a value type that decodes and encodes itself: whether a JSON null is
/// one of its values and how two of them compare (RecordCodec.h gives the default).
template <typename V> struct ValueTraits;

/// An enumeration coded as its raw text. A record header specialises it for its enumeration
/// with `static constexpr const auto &kTable = ...;`, a sequence of {value, "raw"} pairs.
template <typename E> struct RawValues;

} // namespace brannoway::codec

/// Declares, inside record T, its table and the three members read through it: `decode` (a
/// failure carries its path below `path`), `encode` and `==` (under the table's equality rule).
/// The record's source defines them with BRANNOWAY_RECORD_CODEC(T) (RecordCodec.h).
#define BRANNOWAY_RECORD(T)                                                                                  \
    static T decode(const nlohmann::json &json, const ::brannoway::CodingPath &path = {});                   \
    [[nodiscard]] nlohmann::json encode() const;                                                             \
    bool operator==(const T &other) const;                                                                   \
    static const ::brannoway::codec::RecordSchema<T> &schema()

/// The same for a record that only comes from the service's answers and is never written:
/// `decode`, `==` and its table, with no `encode` (its source defines the two with
/// BRANNOWAY_RECORD_DECODE(T) and BRANNOWAY_RECORD_EQUAL(T)).
#define BRANNOWAY_DECODED_RECORD(T)                                                                          \
    static T decode(const nlohmann::json &json, const ::brannoway::CodingPath &path = {});                   \
    bool operator==(const T &other) const;                                                                   \
    static const ::brannoway::codec::RecordSchema<T> &schema()

/// The same for a body that is only ever sent and never read: `encode`, `==` and its table, with
/// no `decode`, so a call to one fails to compile rather than to link (its source defines the two
/// with BRANNOWAY_SENT_RECORD_DEFINITION(T), RecordSchemaDefinition.h).
#define BRANNOWAY_SENT_RECORD(T)                                                                             \
    [[nodiscard]] nlohmann::json encode() const;                                                             \
    bool operator==(const T &other) const;                                                                   \
    static const ::brannoway::codec::RecordSchema<T> &schema()
