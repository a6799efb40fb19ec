#pragma once

#include "Brannoway/diligence/EnterpriseEntityDiligenceRecords.h"

#include <QString>

#include <string>
#include <variant>

namespace calderwick {

/// Which write the command sheet offers. `id` names one presentation: the workbench gives a
/// value with another `id` a fresh sheet.
struct EnterpriseEntityDiligenceSheet
{
    struct CreateSubject
    {
        bool operator==(const CreateSubject &) const = default;
    };
    struct CreateAuthorization
    {
        bool operator==(const CreateAuthorization &) const = default;
    };
    struct RevokeAuthorization
    {
        brannoway::EnterpriseEntityDiligenceAuthorization authorization{};
        bool operator==(const RevokeAuthorization &) const = default;
    };
    struct CreateSnapshot
    {
        bool operator==(const CreateSnapshot &) const = default;
    };
    struct CreateRelationship
    {
        bool operator==(const CreateRelationship &) const = default;
    };
    struct CreateCorrection
    {
        bool operator==(const CreateCorrection &) const = default;
    };
    /// `decision` is passed on as given; any decision but "accept" reads as a rejection.
    struct ResolveCorrection
    {
        brannoway::EnterpriseEntityDiligenceCorrection correction{};
        std::string decision{};
        bool operator==(const ResolveCorrection &) const = default;
    };
    using Case = std::variant<CreateSubject, CreateAuthorization, RevokeAuthorization, CreateSnapshot,
                              CreateRelationship, CreateCorrection, ResolveCorrection>;

    Case value{};

    [[nodiscard]] std::string id() const;
    [[nodiscard]] QString title() const;
    /// The text of the confirmation toggle.
    [[nodiscard]] QString confirmationText() const;

    bool operator==(const EnterpriseEntityDiligenceSheet &) const = default;
};

/// One handler per case, for `std::visit` over `EnterpriseEntityDiligenceSheet::Case` and
/// the command bodies.
template <typename... Handlers> struct DiligenceVisitor : Handlers...
{
    using Handlers::operator()...;
};
// Spelled out for compilers without class template argument deduction for aggregates.
template <typename... Handlers> DiligenceVisitor(Handlers...) -> DiligenceVisitor<Handlers...>;

/// Whether a decision accepts the correction; every other text rejects it.
[[nodiscard]] bool diligenceDecisionAccepts(const std::string &decision);

} // namespace calderwick
