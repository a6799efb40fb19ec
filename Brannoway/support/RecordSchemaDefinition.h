#pragma once

#include "Brannoway/support/RecordCodec.h"

namespace brannoway::codec {

/// Builds the table of one record; BRANNOWAY_RECORD_SCHEMA specialises it.
template <typename T> struct SchemaRows;

} // namespace brannoway::codec

// Defines `T::schema()` (declared by BRANNOWAY_RECORD, BRANNOWAY_DECODED_RECORD or
// BRANNOWAY_SENT_RECORD) around the body that follows the line: the body returns the table,
// which is built once, on first use. In the body `R` names the record and the codec's row
// builders are in scope. Use it in namespace brannoway:
//     BRANNOWAY_RECORD_SCHEMA(EnterpriseCase)
//     {
//         return RecordSchema<R>{
//             required("id", &R::id),
//             optional("name", &R::name),
//         };
//     }
#define BRANNOWAY_RECORD_SCHEMA(T)                                                                           \
    template <> struct codec::SchemaRows<T>                                                                  \
    {                                                                                                        \
        using R = T;                                                                                         \
        static codec::RecordSchema<T> make();                                                                \
    };                                                                                                       \
    const codec::RecordSchema<T> &T::schema()                                                                \
    {                                                                                                        \
        static const codec::RecordSchema<T> kSchema = codec::SchemaRows<T>::make();                          \
        return kSchema;                                                                                      \
    }                                                                                                        \
    codec::RecordSchema<T> codec::SchemaRows<T>::make()

// The same, with the members that BRANNOWAY_RECORD(T) declares beside the table (`decode`,
// `encode` and `==`), those of BRANNOWAY_DECODED_RECORD(T) (`decode` and `==`), or those of
// BRANNOWAY_SENT_RECORD(T), a body that is only ever sent (`encode` and `==`). Each definition
// line goes with its declaring line only: a record with a decoder of its own beside the table's
// encoder defines the others with the lines of their names (RecordCodec.h).
#define BRANNOWAY_RECORD_DEFINITION(T)                                                                       \
    BRANNOWAY_RECORD_CODEC(T)                                                                                \
    BRANNOWAY_RECORD_SCHEMA(T)
#define BRANNOWAY_DECODED_RECORD_DEFINITION(T)                                                               \
    BRANNOWAY_RECORD_DECODE(T)                                                                               \
    BRANNOWAY_RECORD_EQUAL(T)                                                                                \
    BRANNOWAY_RECORD_SCHEMA(T)
#define BRANNOWAY_SENT_RECORD_DEFINITION(T)                                                                  \
    BRANNOWAY_RECORD_ENCODE(T)                                                                               \
    BRANNOWAY_RECORD_EQUAL(T)                                                                                \
    BRANNOWAY_RECORD_SCHEMA(T)
