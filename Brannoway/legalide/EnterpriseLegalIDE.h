#pragma once

#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brannoway {

// The legal IDE runs one of the service's question-answering capabilities on one object of
// the workspace. The decoders here check presence and JSON types only; the receipt's
// validity is judged afterwards by `isValid`.

/// A server-side capability of the legal IDE that can run on one entity.
struct EnterpriseLegalIDECapability
{
    std::string capabilityCode;
    std::string name;
    std::optional<std::string> description;
    std::optional<std::string> primarySurface;
    /// The object kinds the capability may run on (the words of an intent's `contextKind`).
    std::vector<std::string> contextKinds;
    std::optional<bool> enabled;
    std::optional<std::string> availability;
    std::optional<std::string> status;
    std::optional<std::string> billingNotice;
    std::optional<std::string> governanceNotice;
    std::optional<bool> reviewRequired;

    BRANNOWAY_RECORD(EnterpriseLegalIDECapability);

    /// Explicitly enabled, and neither availability nor status "unknown" in any letter case.
    [[nodiscard]] bool isExecutable() const;
};

/// One page of capabilities, repeating the limit and offset it answers.
struct EnterpriseLegalIDECapabilityEnvelope
{
    std::vector<EnterpriseLegalIDECapability> items;
    std::int64_t total = 0;
    std::int64_t limit = 0;
    std::int64_t offset = 0;

    BRANNOWAY_RECORD(EnterpriseLegalIDECapabilityEnvelope);
};

/// A request to open the IDE on one object; it never leaves the client. Every intent has a
/// fresh identifier, so two requests for the same object are different intents.
struct EnterpriseLegalIDEIntent
{
    std::string id;
    /// Trimmed and lower-cased by the operation that makes intents.
    std::string contextKind;
    std::string entityID;

    /// A new intent with a fresh UUID; the texts are taken as given (already checked).
    static EnterpriseLegalIDEIntent make(std::string contextKind, std::string entityID);

    bool operator==(const EnterpriseLegalIDEIntent &) const = default;
};

/// The body that runs a capability on the current intent's object.
struct EnterpriseLegalIDEChatRequest
{
    /// The action intent of every capability run.
    static constexpr const char *kExecuteIntent = "ide.capability.execute";

    std::string question;
    std::string materials;
    std::string actionIntent;
    std::string capabilityCode;
    std::string contextKind;
    std::string entityID;

    BRANNOWAY_RECORD(EnterpriseLegalIDEChatRequest);
};

/// Tells whether the local legal sources an answer relies on were bound to a current,
/// verified registry. Decoding checks no value; `isValid` judges the receipt.
struct EnterpriseQALegalSourceRegistryReceipt
{
    static constexpr const char *kContractVersion = "base-qa-legal-source-registry.v1";
    static constexpr std::int64_t kMaximumSourceCount = 32;

    std::string contractVersion;
    std::string status;
    std::string freshnessStatus;
    std::optional<std::string> asOf;
    std::optional<std::string> freshnessValidUntil;
    std::int64_t sourceCount = 0;
    std::vector<std::string> staleReasonCodes;
    bool sourcesSuppressed = false;
    std::optional<std::string> bindingSetSHA256;

    BRANNOWAY_RECORD(EnterpriseQALegalSourceRegistryReceipt);

    /// The known format, 0 to 32 sources, distinct non-empty stale codes, and the fields of
    /// one of the statuses "current", "stale", "unknown" and "not_applicable".
    [[nodiscard]] bool isValid() const;
    /// The one-line status shown under an answer.
    [[nodiscard]] std::string displayText() const;

private:
    /// An internet date-time with a zone and without fractional seconds, read as given.
    static bool isTimestamp(const std::optional<std::string> &text);
    /// Exactly 64 characters of "0123456789abcdef".
    static bool isSHA256(const std::optional<std::string> &text);
    [[nodiscard]] bool fitsStatus() const;
};

/// The service's answer to a capability run.
struct EnterpriseLegalIDEChatAnswer
{
    std::optional<std::string> answer;
    std::optional<std::string> message;
    std::optional<std::string> error;
    std::optional<EnterpriseQALegalSourceRegistryReceipt> legalSourceRegistry;

    BRANNOWAY_RECORD(EnterpriseLegalIDEChatAnswer);

    /// The answer, else the message, else the error (a present empty text counts), else "未返回内容".
    [[nodiscard]] std::string text() const;
};

} // namespace brannoway
