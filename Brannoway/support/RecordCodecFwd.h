#pragma once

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
