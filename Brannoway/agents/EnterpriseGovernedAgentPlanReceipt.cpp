/*
 * Builds and checks the plan-receipt command, which binds an accepted preview to one case, and
 * judges the service's answer to it. The makers trim, validate and normalize the caller's input,
 * and `agents::refuseUnless` throws before any request is returned. The record definitions map
 * each field to its JSON key for the codec. `isSafeBasePersistence` first uses
 * `previewMatchesRequest` to tie the preview to the request. It then compares the answer with
 * both, and checks the case binding, the frozen plan and a persisted zero-execution event.
 */
#include "EnterpriseGovernedAgentPlanReceipt.h"

#include "Brannoway/agents/EnterpriseGovernedAgentContract.h"
#include "Brannoway/agents/EnterpriseGovernedAgentRows.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/Text.h"

#include <algorithm>

namespace brannoway {

using namespace codec;

namespace {

using Contract = EnterpriseGovernedAgentContract;

constexpr std::string_view kCase = "case";
constexpr std::size_t kMaximumResourceIDLength = 128;
// Bounds the agent code, catalog version and policy version that the plan-receipt `make` accepts.
constexpr std::size_t kMaximumVersionIdentifierLength = 80;
constexpr std::size_t kMaximumReceiptObjectiveLength = 2000;
constexpr std::size_t kMaximumReceiptTools = 4;
constexpr std::size_t kMaximumToolLength = 100;
constexpr std::size_t kMaximumPlanReceiptIDLength = 128;

/// A trimmed objective: 1 to 2000 characters, no U+0000.
bool isValidObjective(std::string_view objective)
{
    // An empty objective fails first. The length is counted by `characterCount` only after the
    // UTF-8 check, so it is measured in characters rather than in bytes.
    return !objective.empty() && objective.find('\0') == std::string_view::npos &&
           text::isValidUtf8(objective) && text::characterCount(objective) <= kMaximumReceiptObjectiveLength;
}

bool isValidToolList(const std::vector<std::string> &tools)
{
    // Distinctness is checked on the list as the caller gave it, before `make` sorts it. Five
    // tools fail on size alone, before any single tool is inspected.
    if (tools.empty() || tools.size() > kMaximumReceiptTools || !agents::areDistinct(tools))
        return false;
    return std::all_of(tools.begin(), tools.end(), [](const std::string &tool) {
        return Contract::isSafeIdentifier(tool, kMaximumToolLength);
    });
}

bool isSafeCaseBinding(const EnterpriseGovernedAgentResource &resource)
{
    // The version must be positive and within the 32-bit range even though the field is 64-bit.
    // All three digests must have SHA-256 form.
    return agents::isText(resource.resourceType, kCase) &&
           agents::isPositiveInt32(resource.resourceVersion) && Contract::isSHA256(resource.resourceSHA256) &&
           Contract::isSHA256(resource.accessBindingSHA256) &&
           Contract::isSHA256(resource.resourceBindingSHA256);
}

bool isSafeZeroExecutionReceipt(const EnterpriseGovernedAgentPersistence &persistence)
{
    // The identifier, the persisted flag, a positive sequence, the digests and a non-blank
    // creation time are all checked before the claims are.
    if (!Contract::isSafeIdentifier(persistence.receiptID, kMaximumPlanReceiptIDLength))
        return false;
    if (!persistence.persisted || persistence.resourceSequence <= 0)
        return false;
    // A missing previous digest is allowed, as for the first event of a case; one that is present
    // must still be a SHA-256.
    if (persistence.previousEventSHA256 && !Contract::isSHA256(*persistence.previousEventSHA256))
        return false;
    if (!Contract::isSHA256(persistence.eventSHA256) || text::isBlank(persistence.createdAt))
        return false;
    return persistence.execution.claimsNone();
}

// Used for the preview, the request and the answer, which are different types carrying the same
// three field names.
template <typename A, typename B> bool sameAgentAndVersions(const A &a, const B &b)
{
    return agents::isText(a.agentCode, b.agentCode) && agents::isText(a.catalogVersion, b.catalogVersion) &&
           agents::isText(a.policyVersion, b.policyVersion);
}

bool sameReceiptTexts(const std::vector<std::string> &a, const std::vector<std::string> &b)
{
    // The four-iterator form fails on unequal lengths, and the comparison is by position, so the
    // same tools in another order do not match. The request's tools are already sorted by `make`.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const std::string &x, const std::string &y) { return agents::isText(x, y); });
}

/// The preview the user saw: zero-execution, a base receipt for the enterprise, and the
/// request's agent, versions and sorted tools, with its digests agreeing with its receipt's.
bool previewMatchesRequest(const EnterpriseGovernedAgentPreview &preview,
                           const EnterpriseGovernedAgentPlanReceiptRequest &request)
{
    // The preview is first checked on its own: it must be zero-execution, of the base edition and
    // scoped to the enterprise before anything is compared with the request.
    if (!preview.isZeroExecution() || !agents::isText(preview.receipt.edition, "base") ||
        !agents::isText(preview.scope.scopeType, "enterprise"))
        return false;
    if (!sameAgentAndVersions(preview, request) ||
        !agents::isText(preview.receipt.catalogVersion, request.catalogVersion) ||
        !agents::isText(preview.receipt.policyVersion, request.policyVersion))
        return false;
    // Both digest comparisons stay inside the preview, its head against its own receipt; the
    // request takes no part in them.
    return sameReceiptTexts(preview.requestedTools, request.requestedTools) &&
           agents::isText(preview.requestSHA256, preview.receipt.requestSHA256) &&
           agents::isText(preview.scope.scopeSHA256, preview.receipt.scopeSHA256);
}

} // namespace

// The case binding.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentResourceRequest)
{
    return RecordSchema<R>{
        required("resource_type", &R::resourceType),
        required("resource_id", &R::resourceID),
        required("expected_version", &R::expectedVersion),
    };
}

EnterpriseGovernedAgentResourceRequest
EnterpriseGovernedAgentResourceRequest::make(std::string_view resourceID, std::int64_t expectedVersion)
{
    EnterpriseGovernedAgentResourceRequest binding;
    // The type is always set here, so this maker can bind nothing but a case.
    binding.resourceType = std::string(kCase);
    // Trimming comes before the check, so "  c-1 " is stored as "c-1" and measured as three
    // characters against the limit of 128.
    binding.resourceID = text::trimmed(resourceID);
    binding.expectedVersion = expectedVersion;
    // A version of 0, or of 2147483648, is refused here.
    agents::refuseUnless(binding.isSafeRequest());
    return binding;
}

bool EnterpriseGovernedAgentResourceRequest::isSafeRequest() const
{
    // A stored identifier with white space at an end is one `make` never builds, so it is
    // refused rather than sent.
    return agents::isText(resourceType, kCase) &&
           Contract::isSafeIdentifier(resourceID, kMaximumResourceIDLength) &&
           agents::isPositiveInt32(expectedVersion);
}

// The plan-receipt command.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentPlanReceiptRequest)
{
    // `inherited` supplies the preview request's rows first, so the body carries all of their keys
    // beside the three added here.
    return RecordSchema<R>{
        inherited<R>(EnterpriseGovernedAgentPreviewRequest::schema()),
        required("resource", &R::resource),
        required("idempotency_key", &R::idempotencyKey),
        required("confirm_persist_hashed_receipt", &R::confirmPersistHashedReceipt),
    };
}

EnterpriseGovernedAgentPlanReceiptRequest
EnterpriseGovernedAgentPlanReceiptRequest::make(const EnterpriseGovernedAgentPreviewRequest &previewRequest,
                                                std::string_view resourceID, std::int64_t expectedVersion,
                                                std::string_view idempotencyKey)
{
    EnterpriseGovernedAgentPlanReceiptRequest request;
    // Only the objective is trimmed before its check; the identifiers and tools below are checked
    // as given.
    request.objective = text::trimmed(previewRequest.objective);
    // The checks run in this order, and the first one that fails throws.
    agents::refuseUnless(
        Contract::isSafeIdentifier(previewRequest.agentCode, kMaximumVersionIdentifierLength) &&
        Contract::isSafeIdentifier(previewRequest.catalogVersion, kMaximumVersionIdentifierLength) &&
        Contract::isSafeIdentifier(previewRequest.policyVersion, kMaximumVersionIdentifierLength));
    agents::refuseUnless(isValidObjective(request.objective) &&
                         isValidToolList(previewRequest.requestedTools));
    // The caller's limits must already equal the frozen preview limits, and its confirmation must
    // be set. Both are then overwritten below with the same values.
    agents::refuseUnless(previewRequest.limits.isFrozenPreviewLimit() &&
                         previewRequest.confirmLocalSyntheticPreview);
    // The key is stored as `checkedIdempotencyKey` returns it.
    request.idempotencyKey = agents::checkedIdempotencyKey(idempotencyKey);
    // Sorting comes after the distinctness check. It makes the sent order independent of the
    // caller's order, which `sameReceiptTexts` later relies on.
    request.requestedTools = agents::sortedByCodePoints(previewRequest.requestedTools);
    // The case binding is made last and can still throw, so no partly built request is returned.
    request.resource = EnterpriseGovernedAgentResourceRequest::make(resourceID, expectedVersion);
    request.agentCode = previewRequest.agentCode;
    request.catalogVersion = previewRequest.catalogVersion;
    request.policyVersion = previewRequest.policyVersion;
    request.limits = EnterpriseGovernedAgentPlanLimits::frozenPreview();
    request.confirmLocalSyntheticPreview = true;
    // Set unconditionally; no argument can leave it false.
    request.confirmPersistHashedReceipt = true;
    return request;
}

std::string EnterpriseGovernedAgentPlanReceiptRequest::makeIdempotencyKey()
{
    return agents::prefixedIdempotencyKey("receipt:");
}

// The answer and its parts.

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentResource)
{
    return RecordSchema<R>{
        required("resource_type", &R::resourceType),
        required("resource_version", &R::resourceVersion),
        required("resource_sha256", &R::resourceSHA256),
        required("access_binding_sha256", &R::accessBindingSHA256),
        required("resource_binding_sha256", &R::resourceBindingSHA256),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentPersistence)
{
    // `previous_event_sha256` is the only optional row. The execution claims are read through
    // `embedded` with the claims' own schema.
    return RecordSchema<R>{
        required("receipt_id", &R::receiptID),
        required("persisted", &R::persisted),
        required("idempotent_replay", &R::idempotentReplay),
        required("resource_sequence", &R::resourceSequence),
        optional("previous_event_sha256", &R::previousEventSHA256),
        required("event_sha256", &R::eventSHA256),
        required("created_at", &R::createdAt),
        embedded(&R::execution, EnterpriseGovernedAgentExecutionClaims::schema()),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernedAgentPlanReceiptResponse)
{
    // `previewAnswerRows` supplies the head shared with the preview's answer, so both answers
    // decode their common fields the same way.
    return RecordSchema<R>{
        agents::previewAnswerRows<R>(),
        required("resource", &R::resource),
        required("plan", &R::plan),
        required("persistence", &R::persistence),
    };
}

bool EnterpriseGovernedAgentPlanReceiptResponse::isSafeBasePersistence(
    const EnterpriseGovernedAgentPreview &preview,
    const EnterpriseGovernedAgentPlanReceiptRequest &request) const
{
    // A preview that disagrees with its own receipt or with the request rejects the answer,
    // whatever the answer holds.
    if (!previewMatchesRequest(preview, request))
        return false;
    // The answer's agent, versions and tools must repeat the request exactly and in the same
    // order, so tools returned in another order fail.
    if (!sameAgentAndVersions(*this, request) || !sameReceiptTexts(requestedTools, request.requestedTools) ||
        !Contract::isSHA256(requestSHA256))
        return false;
    // The disclosure must equal the one in the preview through `==`, and must also be
    // preview-only.
    if (!(processingDisclosure == preview.processingDisclosure) || !processingDisclosure.isPreviewOnly())
        return false;
    // The scope must equal the preview's, be of the enterprise type and carry a SHA-256 digest.
    if (!(scope == preview.scope) || !agents::isText(scope.scopeType, "enterprise") ||
        !Contract::isSHA256(scope.scopeSHA256))
        return false;
    // The answer carries no case identifier, so the binding is matched by type and version only:
    // version 7 sent and 8 returned fails.
    if (!isSafeCaseBinding(resource) ||
        !agents::isText(resource.resourceType, request.resource.resourceType) ||
        resource.resourceVersion != request.resource.expectedVersion)
        return false;
    // The plan must equal the preview's and also pass the full frozen checks, including the lower
    // bounds that `isZeroExecution` leaves out.
    if (!(plan == preview.plan) || !plan.isSafeFrozenPlan())
        return false;
    // The stored event is judged last, once everything else agrees.
    return isSafeZeroExecutionReceipt(persistence);
}

} // namespace brannoway
