#pragma once

// The register of overseas entities and their licences (F04) without widgets: its option tables
// and labels, its two lists as the kernel's register description, its rows, and its four sheets
// (forms, checks in order, bodies).

#include "Calderwick/globallegal/lifecycle/EnterpriseGlobalLegalLifecycleActions.h"
#include "Calderwick/globallegal/lifecycle/LifecycleRowContent.h"
#include "Calderwick/globallegal/lifecycle/LifecycleTransitionForm.h"
#include "Calderwick/registers/RegisterKind.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace calderwick {

/// The option tables, as (code, label) in the pickers' order.
inline constexpr auto &entityStatuses = lifecycle::labelTable<brannoway::kEnterpriseGlobalEntityStatuses>;
inline constexpr auto &entryModes = lifecycle::labelTable<brannoway::kEnterpriseGlobalEntryModes>;
inline constexpr auto &localRepresentativeRequirements =
    lifecycle::labelTable<brannoway::kEnterpriseGlobalLocalRepresentativeRequirements>;
inline constexpr auto &licenseStatuses = lifecycle::labelTable<brannoway::kEnterpriseGlobalLicenseStatuses>;

/// The label of a code in its table (exact match), or the code itself when the table lacks it.
inline constexpr auto &entityStatusLabel = lifecycle::labelIn<entityStatuses>;
inline constexpr auto &entryModeLabel = lifecycle::labelIn<entryModes>;
inline constexpr auto &localRepresentativeLabel = lifecycle::labelIn<localRepresentativeRequirements>;
inline constexpr auto &licenseStatusLabel = lifecycle::labelIn<licenseStatuses>;

namespace entitylicense {

/// The kinds of the register, in order.
inline constexpr std::size_t kEntities = 0;
inline constexpr std::size_t kLicenses = 1;

/// The state keys of the entity create sheet.
inline constexpr const char *kReference = "reference";
inline constexpr const char *kName = "name";
inline constexpr const char *kJurisdiction = "jurisdiction";
inline constexpr const char *kEntryMode = "entryMode";
inline constexpr const char *kOwnership = "ownership";
inline constexpr const char *kGovernance = "governance";
inline constexpr const char *kAddress = "address";
inline constexpr const char *kCapital = "capital";
inline constexpr const char *kLocalRepresentative = "localRepresentative";
/// The state keys of the licence sheets (the transition adds the transition form's keys).
inline constexpr const char *kEntityID = "entityID";
inline constexpr const char *kLicenseType = "licenseType";
inline constexpr const char *kTitle = "title";
inline constexpr const char *kAuthority = "authority";
inline constexpr const char *kIssueDate = "issueDate";
inline constexpr const char *kExpiryDate = "expiryDate";
inline constexpr const char *kRenewalDays = "renewalDays";
inline constexpr const char *kConditions = "conditions";

} // namespace entitylicense

/// The register's two lists as a register description: the entities, then the licences, shown
/// together once both have come; a failed or superseded entity list asks for no licences. Each
/// row carries its record; an entity's link text is "name · code". A licence is created only
/// while an entity is loaded.
[[nodiscard]] std::shared_ptr<const RegisterDescription>
entityLicenseRegister(const EnterpriseGlobalLegalLifecycleActions &actions);

/// What the rows show: the record's lines, and the orange note of a record without a pack.
[[nodiscard]] LifecycleRowContent entityRow(const brannoway::EnterpriseGlobalEntity &entity);
[[nodiscard]] LifecycleRowContent licenseRow(const brannoway::EnterpriseGlobalLicense &license);

/// The entity create sheet's form, check and body. The requirement of a local representative
/// is "information_insufficient" for a jurisdiction of `l0Jurisdictions` (compared upper-cased
/// on both sides), whatever was picked.
[[nodiscard]] RegisterForm entityCreateForm();
[[nodiscard]] std::vector<RegisterCheck> entityCreateChecks();
[[nodiscard]] brannoway::EnterpriseGlobalEntityCreate
entityCreateBody(const RegisterFormState &state, const std::set<std::string> &l0Jurisdictions);

/// The entity transition's checks in order (activation needs a pack and a digest) and body.
[[nodiscard]] std::vector<RegisterCheck> entityTransitionChecks(bool hasPack);
[[nodiscard]] brannoway::EnterpriseGlobalEntityTransition
entityTransitionBody(const RegisterFormState &state, const brannoway::EnterpriseGlobalEntity &entity);

/// The licence create sheet's form (the entity picker starting on `firstEntityID`), check and
/// body.
[[nodiscard]] RegisterForm licenseCreateForm(const std::string &firstEntityID);
[[nodiscard]] std::vector<RegisterCheck> licenseCreateChecks();
[[nodiscard]] brannoway::EnterpriseGlobalLicenseCreate licenseCreateBody(const RegisterFormState &state);

/// The licence transition sheet's form (dates prefilled from `license`), checks in order and body.
[[nodiscard]] RegisterForm licenseTransitionForm(const brannoway::EnterpriseGlobalLicense &license);
[[nodiscard]] std::vector<RegisterCheck> licenseTransitionChecks(bool hasPack);
[[nodiscard]] brannoway::EnterpriseGlobalLicenseTransition
licenseTransitionBody(const RegisterFormState &state, const brannoway::EnterpriseGlobalLicense &license);

/// The four sheets as editor descriptions, each sending its body through its closure of
/// `actions` (the entity create with the sheet's project, the licence create with the entity
/// picked, a transition with the record's identifier); the record returned is not used.
[[nodiscard]] std::shared_ptr<const RegisterDescription>
entityCreateSheet(const EnterpriseGlobalLegalLifecycleActions &actions,
                  std::set<std::string> l0Jurisdictions);
[[nodiscard]] std::shared_ptr<const RegisterDescription>
entityTransitionSheet(const EnterpriseGlobalLegalLifecycleActions &actions,
                      const brannoway::EnterpriseGlobalEntity &entity);
/// `firstEntityID` is the identifier of the first entity offered ("" without one).
[[nodiscard]] std::shared_ptr<const RegisterDescription>
licenseCreateSheet(const EnterpriseGlobalLegalLifecycleActions &actions, const std::string &firstEntityID);
[[nodiscard]] std::shared_ptr<const RegisterDescription>
licenseTransitionSheet(const EnterpriseGlobalLegalLifecycleActions &actions,
                       const brannoway::EnterpriseGlobalLicense &license);

} // namespace calderwick
