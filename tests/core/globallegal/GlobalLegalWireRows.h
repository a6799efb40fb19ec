#pragma once

// How a family's wire table is written: each row transcribed from the family's documentation as
// it writes the request, "METHOD path?query", every "{name}" in the path or the query standing
// for the row's one identifier. A write sends a payload of the operation's body type (default
// values unless the row gives one) and every row is answered with a record of its type that
// decodes.

#include "tests/core/globallegal/GlobalLegalOperationsSupport.h"
#include "tests/core/globallegal/IntegrationCommercialFixtures.h"

#include <concepts>
#include <stop_token>
#include <string_view>
#include <type_traits>

namespace brannoway::testing {

struct WrittenRequest
{
    std::string method;
    std::string path;
    std::string query;
};

/// "{id}" in place of every "{name}".
inline std::string withIDPlaceholders(std::string_view written)
{
    std::string made;
    for (std::size_t open = written.find('{'); open != std::string_view::npos; open = written.find('{')) {
        made.append(written.substr(0, open)).append("{id}");
        written = written.substr(written.find('}', open) + 1);
    }
    return made.append(written);
}

inline WrittenRequest requestAsWritten(std::string_view written)
{
    const std::size_t space = written.find(' ');
    const std::string_view target = written.substr(space + 1);
    const std::size_t mark = target.find('?');
    const std::string_view query =
        mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1);
    return {std::string(written.substr(0, space)), withIDPlaceholders(target.substr(0, mark)),
            withIDPlaceholders(query)};
}

template <typename Record> struct AnswerOf
{
};

// The records that no default value stands for: strict ones, and ones the client only decodes.
inline const nlohmann::json &fixedAnswer(AnswerOf<EnterpriseDueDiligenceCell>)
{
    return globallegalfixtures::kCell;
}
inline const nlohmann::json &fixedAnswer(AnswerOf<EnterpriseDueDiligenceEvidenceBinding>)
{
    return globallegalfixtures::kPageBinding;
}
inline const nlohmann::json &fixedAnswer(AnswerOf<EnterpriseLocalCounselServiceOrder>)
{
    return globallegalfixtures::kServiceOrder;
}
inline const nlohmann::json &fixedAnswer(AnswerOf<EnterpriseLocalCounselOrderEvent>)
{
    return globallegalfixtures::kFirstOrderEvent;
}
inline const nlohmann::json &fixedAnswer(AnswerOf<EnterpriseIntegrationApplication>)
{
    return integrationfixtures::kApplication;
}
inline const nlohmann::json &fixedAnswer(AnswerOf<EnterpriseConnectorBinding>)
{
    return integrationfixtures::kBinding;
}
inline const nlohmann::json &fixedAnswer(AnswerOf<EnterpriseWebhookSubscription>)
{
    return integrationfixtures::kWebhook;
}
inline const nlohmann::json &fixedAnswer(AnswerOf<EnterpriseIdempotentAPIReceipt>)
{
    return integrationfixtures::kReceipt;
}
inline const nlohmann::json &fixedAnswer(AnswerOf<EnterpriseCommercialEntitlementRequest>)
{
    return integrationfixtures::kEntitlement;
}
inline const nlohmann::json &fixedAnswer(AnswerOf<EnterpriseIntegrationCommercialEvent>)
{
    return integrationfixtures::kEvent;
}

/// The record types that the table can answer with: every record but a revision row, which the
/// client never encodes.
template <typename Record>
concept Answerable = requires
{
    fixedAnswer(AnswerOf<Record>{});
}
|| requires(const Record &record)
{
    record.encode();
};

/// One record of type `Record` as the service could send it.
template <Answerable Record> nlohmann::json recordAnswer()
{
    if constexpr (requires { fixedAnswer(AnswerOf<Record>{}); }) {
        return fixedAnswer(AnswerOf<Record>{});
    } else {
        nlohmann::json record = Record{}.encode();
        record["id"] = "rec-1";
        return record;
    }
}

/// A list answer: one record, or none for revision rows.
template <typename Record> nlohmann::json listAnswer()
{
    if constexpr (Answerable<Record>)
        return nlohmann::json::array({recordAnswer<Record>()});
    else
        return nlohmann::json::array();
}

template <typename T> struct IsList : std::false_type
{
};
template <typename T> struct IsList<std::vector<T>> : std::true_type
{
};

/// A read that `call` makes with the row's identifier.
template <typename Call>
requires std::invocable<Call, EnterpriseWorkspace &, const std::string &>
    GlobalLegalOperation readCall(std::string name, Call call, std::string_view written)
{
    using Result = std::invoke_result_t<Call, EnterpriseWorkspace &, const std::string &>;
    WrittenRequest request = requestAsWritten(written);
    nlohmann::json answer;
    if constexpr (IsList<Result>::value)
        answer = listAnswer<typename Result::value_type>();
    else
        answer = recordAnswer<Result>();
    return {std::move(name),
            [call](EnterpriseWorkspace &w, const std::string &id) { call(w, id); },
            std::move(request.method),
            std::move(request.path),
            std::move(request.query),
            std::move(answer),
            std::nullopt};
}

template <typename Result>
GlobalLegalOperation
readCall(std::string name, Result (*operation)(EnterpriseWorkspace &, const std::string &, std::stop_token),
         std::string_view written)
{
    return readCall(
        std::move(name),
        [operation](EnterpriseWorkspace &w, const std::string &id) { return operation(w, id, {}); }, written);
}

/// A read that takes no identifier.
template <typename Result>
GlobalLegalOperation readCall(std::string name, Result (*operation)(EnterpriseWorkspace &, std::stop_token),
                              std::string_view written)
{
    return readCall(
        std::move(name),
        [operation](EnterpriseWorkspace &w, const std::string &) { return operation(w, {}); }, written);
}

/// A write of `payload` that `call` makes with the row's identifier.
template <typename Result, typename Payload, typename Call>
GlobalLegalOperation writeRow(std::string name, Call call, std::string_view written, Payload payload)
{
    WrittenRequest request = requestAsWritten(written);
    nlohmann::json body = payload.encode();
    return {std::move(name),
            [call, payload = std::move(payload)](EnterpriseWorkspace &w, const std::string &id) {
                call(w, id, payload);
            },
            std::move(request.method),
            std::move(request.path),
            std::move(request.query),
            recordAnswer<Result>(),
            std::move(body)};
}

template <typename Result, typename Payload>
GlobalLegalOperation writeCall(std::string name,
                               Result (*operation)(EnterpriseWorkspace &, const std::string &,
                                                   const Payload &, std::stop_token),
                               std::string_view written, Payload payload = Payload{})
{
    return writeRow<Result>(
        std::move(name),
        [operation](EnterpriseWorkspace &w, const std::string &id, const Payload &body) {
            operation(w, id, body, {});
        },
        written, std::move(payload));
}

/// A write that takes no identifier.
template <typename Result, typename Payload>
GlobalLegalOperation writeCall(std::string name,
                               Result (*operation)(EnterpriseWorkspace &, const Payload &, std::stop_token),
                               std::string_view written, Payload payload = Payload{})
{
    return writeRow<Result>(
        std::move(name),
        [operation](EnterpriseWorkspace &w, const std::string &, const Payload &body) {
            operation(w, body, {});
        },
        written, std::move(payload));
}

/// A write that takes two identifiers, both the row's.
template <typename Result, typename Payload>
GlobalLegalOperation writeCall(std::string name,
                               Result (*operation)(EnterpriseWorkspace &, const std::string &,
                                                   const std::string &, const Payload &, std::stop_token),
                               std::string_view written, Payload payload = Payload{})
{
    return writeRow<Result>(
        std::move(name),
        [operation](EnterpriseWorkspace &w, const std::string &id, const Payload &body) {
            operation(w, id, id, body, {});
        },
        written, std::move(payload));
}

} // namespace brannoway::testing
