#pragma once

#include "Brannoway/agents/EnterpriseGovernedAgentContract.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/RecordCodec.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway::agents {

// The strict decoding of the payload-governance records, on their field tables. Private to
// the agents folder: the records include it in their sources only.

/// Which keys a strict decoder looks for before it reads any value; the first one missing, in
/// table order, is `EnterpriseAPIError::invalidResponse` rather than a decoding error.
enum class KeysBeforeValues
{
    /// None: a missing key fails where its row reads it.
    None,
    /// The keys of the optional fields: they must be present, though their value may be null.
    OptionalFields,
    /// Every key of the table.
    Every,
};

/// Refuses a key outside `schema` with the DecodingError of `rejectUnknownKeys`, then looks
/// for the keys `before` names, then reads the rows in table order with the strict reader's
/// errors. The record's own predicate is the caller's last step.
template <typename T>
T decodeStrictly(const codec::RecordSchema<T> &schema, const nlohmann::json &json, const CodingPath &path,
                 KeysBeforeValues before)
{
    static const std::vector<std::string_view> kKeys = schema.keys();
    static const std::set<std::string> kAllowed(kKeys.begin(), kKeys.end());
    static const std::vector<std::string_view> kRequired = schema.requiredKeys();
    EnterpriseGovernedAgentPayloadStrictDecoding::rejectUnknownKeys(json, path, kAllowed);
    if (before != KeysBeforeValues::None) {
        for (std::string_view key : kKeys) {
            const bool optional = std::find(kRequired.begin(), kRequired.end(), key) == kRequired.end();
            if ((optional || before == KeysBeforeValues::Every) && !json.contains(std::string(key)))
                throw EnterpriseAPIError::invalidResponse();
        }
    }
    return schema.decode(json, path);
}

/// The encoding a strict decoder that looks for optional keys reads back: every key of the
/// table written, null where the value is absent (the service's "not prepared" form).
template <typename T> nlohmann::json encodeEveryKey(const codec::RecordSchema<T> &schema, const T &value)
{
    nlohmann::json out = schema.encode(value);
    for (std::string_view key : schema.keys()) {
        if (!out.contains(key))
            out[std::string(key)] = nullptr;
    }
    return out;
}

/// The tables of a payload-governance command: its case binding, its confirmation, and its
/// sequences then its texts, each read as a stage of the command's decoding; `whole` lists
/// them all, in that order, for encoding, equality and the foreign-key rule.
template <typename T> class CommandTables
{
public:
    template <typename... Rows>
    CommandTables(std::string_view confirmationKey, bool T::*confirmation, Rows... values)
        : m_confirmationMember(confirmation)
        , m_binding(codec::required<T>("resource", &T::resource))
        , m_confirmation(codec::required<T>(confirmationKey, confirmation))
        , m_values(std::move(values)...)
        , m_whole(codec::inherited<T>(m_binding), codec::inherited<T>(m_confirmation),
                  codec::inherited<T>(m_values))
    {
    }

    [[nodiscard]] const codec::RecordSchema<T> &whole() const { return m_whole; }

    /// Foreign keys refused; the binding read and refused unless its `isSafeRequest` holds;
    /// the confirmation read and refused unless true; then the sequences and texts read. The
    /// record's own rules, the key trimmed and the binding rebuilt, are the caller's step.
    [[nodiscard]] T decode(const nlohmann::json &json, const CodingPath &path) const
    {
        const std::vector<std::string_view> keys = m_whole.keys();
        EnterpriseGovernedAgentPayloadStrictDecoding::rejectUnknownKeys(
            json, path, std::set<std::string>(keys.begin(), keys.end()));
        T out{};
        readStage(m_binding, json, path, out);
        refuseUnless(out.resource.isSafeRequest());
        readStage(m_confirmation, json, path, out);
        refuseUnless(out.*m_confirmationMember);
        readStage(m_values, json, path, out);
        return out;
    }

private:
    static void readStage(const codec::RecordSchema<T> &stage, const nlohmann::json &json,
                          const CodingPath &path, T &out)
    {
        try {
            stage.decodeInto(json, out);
        } catch (const DecodingError &error) {
            throw codec::relocated(error, path);
        }
    }

    bool T::*m_confirmationMember;
    codec::RecordSchema<T> m_binding;
    codec::RecordSchema<T> m_confirmation;
    codec::RecordSchema<T> m_values;
    codec::RecordSchema<T> m_whole;
};

} // namespace brannoway::agents

/// Defines the codec members of a payload receipt: decoding strict, optional keys looked for
/// before any value is read, and the receipt accepted only when its `isSafeReceipt` holds
/// (else `EnterpriseAPIError::invalidResponse`); encoding writes every key, null where absent;
/// equality under its table's rule.
#define BRANNOWAY_AGENT_RECEIPT_CODEC(T)                                                                     \
    T T::decode(const nlohmann::json &json, const CodingPath &path)                                          \
    {                                                                                                        \
        T receipt = ::brannoway::agents::decodeStrictly(                                                     \
            schema(), json, path, ::brannoway::agents::KeysBeforeValues::OptionalFields);                    \
        ::brannoway::agents::refuseUnless(receipt.isSafeReceipt());                                          \
        return receipt;                                                                                      \
    }                                                                                                        \
    nlohmann::json T::encode() const                                                                         \
    {                                                                                                        \
        return ::brannoway::agents::encodeEveryKey(schema(), *this);                                         \
    }                                                                                                        \
    BRANNOWAY_RECORD_EQUAL(T)
