#pragma once

#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace brannoway {

/// A case as the service reports it. Only `id` is required; texts, counters and the version
/// are kept exactly as sent (zero and negative numbers included).
struct EnterpriseCase
{
    std::string id;
    std::optional<std::string> userID;
    /// The version case access administration sends back as the expected case version.
    std::optional<std::int64_t> version;
    std::optional<std::string> caseNumber;
    std::optional<std::string> caseName;
    std::optional<std::string> name;
    std::optional<std::string> caseType;
    std::optional<std::string> partyRole;
    std::optional<std::string> clientRole;
    std::optional<std::string> description;
    std::optional<std::string> status;
    std::optional<std::string> lawsuitRequest;
    std::optional<std::int64_t> evidencesCount;
    std::optional<std::int64_t> documentsCount;
    std::optional<std::int64_t> contractsCount;
    std::optional<std::string> createdAt;

    BRANNOWAY_RECORD(EnterpriseCase);

    /// The trimmed case name, else the trimmed second name, else "未命名案件" (display only).
    [[nodiscard]] std::string title() const;
    /// The trimmed party role, else the trimmed client role, else "未设置" (display only).
    [[nodiscard]] std::string enterpriseRole() const;
};

/// The editable form of a case and the body of its save: POST for a new case (no `id`),
/// PUT to the case's own address otherwise. Texts are sent as typed.
struct EnterpriseCaseDraft
{
    std::optional<std::string> id;
    std::string caseNumber;
    std::string caseName;
    std::string caseType = "民事案件";
    std::string partyRole = "原告";
    std::string description;
    std::string status = "draft";

    /// The draft of a new case.
    EnterpriseCaseDraft() = default;
    /// The draft for editing `existing`, or of a new case without one. The display
    /// placeholders of a case never enter the draft: a case without a name or role gives
    /// an empty name or role, so saving cannot store a placeholder as data.
    explicit EnterpriseCaseDraft(const std::optional<EnterpriseCase> &existing);

    /// Decoding: "id" may be missing or null; the six other keys are required. Encoding: "id"
    /// only when present, the six other keys always.
    BRANNOWAY_RECORD(EnterpriseCaseDraft);
};

} // namespace brannoway
