#pragma once

// The preflight register (F03) without widgets: its option tables and labels, its list as the
// kernel's register description, its rows, and its create and transition sheets (forms,
// checks in order, bodies).

#include "Calderwick/globallegal/lifecycle/EnterpriseGlobalLegalLifecycleActions.h"
#include "Calderwick/globallegal/lifecycle/LifecycleRowContent.h"
#include "Calderwick/globallegal/lifecycle/LifecycleTransitionForm.h"
#include "Calderwick/registers/RegisterKind.h"

#include <memory>
#include <string>
#include <vector>

namespace calderwick {

/// The option tables, as (code, label) in the pickers' order.
inline constexpr auto &preflightTypes = lifecycle::labelTable<brannoway::kEnterprisePreflightAssessmentTypes>;
inline constexpr auto &applicabilities =
    lifecycle::labelTable<brannoway::kEnterprisePreflightApplicabilityStatuses>;
[[nodiscard]] const RegisterLabels &handlingRoutes();
inline constexpr auto &preflightStatuses = lifecycle::labelTable<brannoway::kEnterprisePreflightStatuses>;

/// The label of a code in its table, or the code itself when the table lacks it.
inline constexpr auto &preflightTypeLabel = lifecycle::labelIn<preflightTypes>;
inline constexpr auto &preflightStatusLabel = lifecycle::labelIn<preflightStatuses>;
inline constexpr auto &applicabilityLabel = lifecycle::labelIn<applicabilities>;
inline constexpr auto &handlingRouteLabel = lifecycle::labelIn<&handlingRoutes>;

namespace preflight {

/// The state keys of the create sheet (the transition sheet adds these to the transition
/// form's keys).
inline constexpr const char *kAssessmentType = "assessmentType";
inline constexpr const char *kTitle = "title";
inline constexpr const char *kApplicability = "applicability";
inline constexpr const char *kHandlingRoute = "handlingRoute";
inline constexpr const char *kAuthority = "authority";
inline constexpr const char *kTriggerFacts = "triggerFacts";
inline constexpr const char *kMaterials = "materials";
inline constexpr const char *kDueDate = "dueDate";
inline constexpr const char *kAuthorizationRef = "authorizationRef";
inline constexpr const char *kResultSummary = "resultSummary";

} // namespace preflight

/// The register's list as a register description (one kind, numbered loads): each row
/// carries its assessment.
[[nodiscard]] std::shared_ptr<const RegisterDescription>
preflightRegister(const EnterpriseGlobalLegalLifecycleActions &actions);

/// What a row shows: the checklist symbol in the accent colour, or the red triangle and the
/// alarm line when the service claims a government submission.
[[nodiscard]] LifecycleRowContent preflightRow(const brannoway::EnterprisePreflightAssessment &item);

/// The create sheet's form, its one check and its body.
[[nodiscard]] RegisterForm preflightCreateForm();
[[nodiscard]] std::vector<RegisterCheck> preflightCreateChecks();
[[nodiscard]] brannoway::EnterprisePreflightAssessmentCreate
preflightCreateBody(const RegisterFormState &state);

/// The transition sheet's form (starting on `currentStatus`), its checks in order and its body.
[[nodiscard]] RegisterForm preflightTransitionForm(const std::string &currentStatus);
[[nodiscard]] std::vector<RegisterCheck> preflightTransitionChecks();
[[nodiscard]] brannoway::EnterprisePreflightAssessmentTransition
preflightTransitionBody(const RegisterFormState &state, const brannoway::EnterprisePreflightAssessment &item);

/// The two sheets as editor descriptions: the body goes to `createPreflight` with the sheet's
/// project, or to `transitionPreflight` with the item's identifier; the record returned is not
/// used.
[[nodiscard]] std::shared_ptr<const RegisterDescription>
preflightCreateSheet(const EnterpriseGlobalLegalLifecycleActions &actions);
[[nodiscard]] std::shared_ptr<const RegisterDescription>
preflightTransitionSheet(const EnterpriseGlobalLegalLifecycleActions &actions,
                         const brannoway::EnterprisePreflightAssessment &item);

} // namespace calderwick
