/*
 * Turns the diligence command sheet's text form into the body of one write, and feeds the sheet's
 * two record pickers. prefillDiligenceForm and the option builders read the authorization and
 * snapshot lists. makeDiligenceCommand dispatches on the sheet's variant and reads only the fields
 * that command takes: it splits comma lists, turns blank text into none, converts the ownership
 * percentage to basis points and stamps dates from the single `now` it is given. The percentage is
 * read in a private "C" locale, so the desktop's locale never changes its decimal point.
 */
#include "EnterpriseEntityDiligenceSubmission.h"

#include "Brannoway/errors/EnterpriseEntityDiligenceContractError.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/support/ValueRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace calderwick {

namespace {

using brannoway::EnterpriseDate;
using Sheet = EnterpriseEntityDiligenceSheet;
using Form = EnterpriseEntityDiligenceForm;

constexpr std::chrono::seconds kDay{86'400};

/// The "C" locale, made once and kept for the program's life.
locale_t submissionLocale()
{
    // A function-local static is built once, even when first calls run concurrently; an empty base
    // asks newlocale for a fresh object rather than changing an existing one.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

bool isCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// The number the whole text spells, or none.
std::optional<double> parseWholeDouble(const std::string &text)
{
    // strtod would skip leading white space and accept " 12", so that text is refused here;
    // trailing characters are caught by the end check below.
    if (text.empty() || isCSpace(text.front()))
        return std::nullopt;
    char *end = nullptr;
    // The decimal point is always '.': "12.5" reads as 12.5 under any desktop locale. The C syntax
    // also takes exponents, "inf" and "nan", which ownershipBasisPoints then converts or rejects.
    const double value = strtod_l(text.c_str(), &end, submissionLocale());
    // "12%" or "12 " stop short of the end and give none; an out-of-range "1e400" is consumed
    // whole and arrives as infinity.
    if (end != text.c_str() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

void prefillDiligenceForm(
    Form &form, const std::vector<brannoway::EnterpriseEntityDiligenceAuthorization> &authorizations,
    const std::vector<brannoway::EnterpriseEntityDiligenceSnapshot> &snapshots)
{
    const auto valid = std::find_if(authorizations.begin(), authorizations.end(),
                                    [](const auto &authorization) { return authorization.isCurrentlyValid; });
    form.authorizationID = valid == authorizations.end() ? std::string() : valid->id;
    form.snapshotID = snapshots.empty() ? std::string() : snapshots.front().id;
}

std::vector<EnterpriseDiligenceOption> diligenceAuthorizationOptions(
    const std::vector<brannoway::EnterpriseEntityDiligenceAuthorization> &authorizations)
{
    std::vector<EnterpriseDiligenceOption> options;
    for (const auto &authorization : authorizations) {
        // This is the same test prefill uses, so a non-empty prefilled ID is always among these
        // options.
        if (authorization.isCurrentlyValid)
            options.emplace_back(QString::fromStdString(authorization.purposeDescription),
                                 QString::fromStdString(authorization.id));
    }
    return options;
}

std::vector<EnterpriseDiligenceOption>
diligenceSnapshotOptions(const std::vector<brannoway::EnterpriseEntityDiligenceSnapshot> &snapshots)
{
    std::vector<EnterpriseDiligenceOption> options;
    options.reserve(snapshots.size());
    for (const auto &snapshot : snapshots) {
        options.emplace_back(QString::fromStdString(snapshot.sourcePublisher) + QStringLiteral(" \u00B7 ") +
                                 QString::fromStdString(snapshot.category),
                             QString::fromStdString(snapshot.id));
    }
    return options;
}

std::vector<std::string> split(const std::string &text)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // `<=` lets the text after the last comma be read: "a, b," yields "a" from 0..1 and "b" from
    // 2..4, then an empty piece at 5 that is dropped; empty text yields nothing.
    while (start <= text.size()) {
        // Without the clamp, npos + 1 would wrap to 0 and the loop would never end.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        std::string piece = brannoway::text::trimmed(std::string_view(text).substr(start, comma - start));
        if (!piece.empty())
            pieces.push_back(std::move(piece));
        start = comma + 1;
    }
    return pieces;
}

std::optional<std::string> nilIfEmpty(const std::string &text)
{
    return brannoway::nonBlank(text);
}

std::optional<std::int64_t> ownershipBasisPoints(const std::string &percent)
{
    const std::optional<double> value = parseWholeDouble(percent);
    if (!value)
        return std::nullopt;
    // "12.5" becomes 1250.0 and "-0.5" becomes -50.0.
    const double rounded = std::round(*value * 100.0);
    // 2^63 is exact in a double; NaN fails both comparisons.
    constexpr double kLimit = 9223372036854775808.0;
    // Infinity from "inf" or "1e400" fails as well; the half-open range is exactly what int64
    // holds, so the cast below is defined.
    if (!(rounded >= -kLimit && rounded < kLimit))
        throw brannoway::EnterpriseEntityDiligenceContractError::invalidCommand(
            kOwnershipNotConvertibleMessage.toStdString());
    return static_cast<std::int64_t>(rounded);
}

std::string diligenceStamp(EnterpriseDate now, std::chrono::seconds period)
{
    // The microsecond instant is floored to whole seconds before the period is added: 12:00:00.7
    // with 30 * kDay stamps 12:00:00 thirty days on.
    return brannoway::formatInternetDateTime(std::chrono::floor<std::chrono::seconds>(now) + period);
}

EnterpriseDate systemDiligenceClock()
{
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

EnterpriseEntityDiligenceCommand makeDiligenceCommand(const Sheet &sheet, const Form &form,
                                                      EnterpriseDate now)
{
    using namespace brannoway;
    // Exactly one arm runs, chosen by the alternative the sheet holds; any error a make function
    // throws passes straight to the caller.
    return std::visit(
        DiligenceVisitor{
            [&](const Sheet::CreateSubject &) -> EnterpriseEntityDiligenceCommand {
                return EnterpriseEntitySubjectCreate::make(
                    form.entityType, form.legalName, form.jurisdictionCode, form.identifierSHA,
                    form.identifierMasked, split(form.aliases), form.confirm);
            },
            [&](const Sheet::CreateAuthorization &) -> EnterpriseEntityDiligenceCommand {
                // Three stamps come from the same now: now itself, now + 30 days and now + 365
                // days, in that argument order.
                return EnterpriseEntityAuthorizationCreate::make(
                    form.lawfulPurpose, form.legalBasis, form.purposeDescription, split(form.categories),
                    form.evidenceSHA, form.noticeState, diligenceStamp(now), diligenceStamp(now, 30 * kDay),
                    diligenceStamp(now, 365 * kDay), form.confirm);
            },
            [&](const Sheet::RevokeAuthorization &revoke) -> EnterpriseEntityDiligenceCommand {
                // The version is read from the record the sheet carries; the form's
                // authorizationID picker plays no part.
                return EnterpriseEntityAuthorizationRevoke::make(revoke.authorization.version, form.statement,
                                                                 form.evidenceSHA, form.confirm);
            },
            [&](const Sheet::CreateSnapshot &) -> EnterpriseEntityDiligenceCommand {
                return EnterpriseEntitySnapshotCreate::make(
                    form.authorizationID, form.category, form.sourceType, form.sourcePublisher,
                    form.referenceSHA, form.receiptSHA, form.payloadSHA, diligenceStamp(now), std::nullopt,
                    diligenceStamp(now, 90 * kDay), form.verificationState, form.provenanceNote,
                    form.confirm);
            },
            [&](const Sheet::CreateRelationship &) -> EnterpriseEntityDiligenceCommand {
                // ownershipBasisPoints runs while the arguments are evaluated, so a percentage it
                // refuses throws before the body is made; an empty percentage sends none.
                return EnterpriseEntityRelationshipCreate::make(
                    form.authorizationID, form.snapshotID, nilIfEmpty(form.relatedSubjectID),
                    nilIfEmpty(form.relatedReferenceSHA), form.relatedName, form.relationshipType,
                    ownershipBasisPoints(form.ownershipPercent), std::nullopt, std::nullopt, form.confirm);
            },
            [&](const Sheet::CreateCorrection &) -> EnterpriseEntityDiligenceCommand {
                return EnterpriseEntityCorrectionCreate::make(form.snapshotID, form.reasonCategory,
                                                              form.statement, form.evidenceSHA, form.confirm);
            },
            [&](const Sheet::ResolveCorrection &resolve) -> EnterpriseEntityDiligenceCommand {
                // Version and decision both come from the sheet, which the correction card's
                // review menu fills with "accept" or "reject".
                return EnterpriseEntityCorrectionResolve::make(
                    resolve.correction.version, resolve.decision, form.resolutionNote, form.evidenceSHA,
                    nilIfEmpty(form.replacementSnapshotID), form.confirm);
            },
        },
        sheet.value);
}

} // namespace calderwick
