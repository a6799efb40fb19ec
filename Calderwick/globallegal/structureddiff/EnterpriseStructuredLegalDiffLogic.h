#pragma once

// The rules of the structured legal diff view, without widgets: the view's lists and its form
// state, what they derive (the base, the latest version of each artifact, the two validity
// rules), the bodies the view sends, and the texts of its lines and rows.

#include "Brannoway/globallegal/structureddiff/EnterpriseStructuredLegalDiff.h"
#include "Brannoway/support/EnterpriseError.h"
#include "Calderwick/registers/RegisterForm.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace calderwick {

/// A service answer that claims more than the boundary allows; its description is the one
/// refusal text.
class EnterpriseStructuredDiffUIError final
    : public brannoway::EnterpriseErrorOf<EnterpriseStructuredDiffUIError>
{
public:
    static constexpr const char *kUnsafeServerResponse =
        "服务端返回越过专业复核或法律效力边界，已拒绝展示为完成状态。";
    [[nodiscard]] std::string description() const override { return kUnsafeServerResponse; }
    [[nodiscard]] const char *what() const noexcept override { return kUnsafeServerResponse; }
};

/// The keys of the view's form state: the artifact form and the review form.
namespace structureddiff {
inline constexpr const char *kSelectedBaseID = "selectedBaseID";
inline constexpr const char *kArtifactReference = "artifactReference";
inline constexpr const char *kArtifactKind = "artifactKind";
inline constexpr const char *kVersionLabel = "versionLabel";
inline constexpr const char *kSourceReference = "sourceReference";
inline constexpr const char *kSourceVersion = "sourceVersion";
inline constexpr const char *kSourceSnapshotSHA256 = "sourceSnapshotSHA256";
inline constexpr const char *kNormalizationProfile = "normalizationProfile";
inline constexpr const char *kNormalizationProfileSHA256 = "normalizationProfileSHA256";
inline constexpr const char *kNodeKey = "nodeKey";
inline constexpr const char *kHeading = "heading";
inline constexpr const char *kSemanticRole = "semanticRole";
inline constexpr const char *kSourceTextSHA256 = "sourceTextSHA256";
inline constexpr const char *kNormalizedTextSHA256 = "normalizedTextSHA256";
inline constexpr const char *kEvidenceSHA256 = "evidenceSHA256";
inline constexpr const char *kPageNumber = "pageNumber";
inline constexpr const char *kReviewReference = "reviewReference";
inline constexpr const char *kQualificationSHA256 = "qualificationSHA256";
inline constexpr const char *kRationaleSHA256 = "rationaleSHA256";
inline constexpr const char *kReviewEvidenceSHA256 = "reviewEvidenceSHA256";
} // namespace structureddiff

/// The artifact form (its base picker reads the latest versions as links) and the review form.
[[nodiscard]] RegisterForm structuredArtifactForm();
[[nodiscard]] RegisterForm structuredReviewForm();

/// A first version, or the next version of the base `baseID`.
struct EnterpriseStructuredArtifactSave
{
    std::optional<brannoway::EnterpriseStructuredArtifactCreate> create;
    std::string baseID;
    std::optional<brannoway::EnterpriseStructuredArtifactNextVersion> next;
};

/// The view's lists, its form state and its message line (the error line is the panel's).
struct EnterpriseStructuredDiffState
{
    std::vector<brannoway::EnterpriseStructuredArtifactRecord> artifacts;
    std::vector<brannoway::EnterpriseStructuredDiffRecord> diffs;
    /// Both forms' texts under the keys above; the page number as decimal text.
    RegisterFormState form = initialForm();
    /// How many operations are in flight.
    int loading = 0;
    /// A load has ended since the view was made.
    bool loaded = false;
    std::optional<std::string> message;

    [[nodiscard]] static RegisterFormState initialForm();

    /// The first artifact whose id is the selected base's; none while no base is selected.
    [[nodiscard]] const brannoway::EnterpriseStructuredArtifactRecord *selectedBase() const;
    /// The newest version of each reference (the first of equal versions), by reference.
    [[nodiscard]] std::vector<brannoway::EnterpriseStructuredArtifactRecord> latestArtifacts() const;
    /// The artifact form may be sent: a chosen base is listed, and the fields pass.
    [[nodiscard]] bool artifactInputValid() const;
    [[nodiscard]] bool reviewInputValid() const;

    /// The save of the artifact form: a first version, or the next version of the base.
    [[nodiscard]] EnterpriseStructuredArtifactSave artifactSave() const;
    /// The diff of a version with its previous one (which it must have).
    [[nodiscard]] static brannoway::EnterpriseStructuredDiffCreate
    diffBody(const brannoway::EnterpriseStructuredArtifactRecord &version);
    /// One "medium"/"accept" assessment per item of `diff`, in item order.
    [[nodiscard]] brannoway::EnterpriseStructuredReviewCreate
    reviewBody(const brannoway::EnterpriseStructuredDiffRecord &diff) const;

    /// The controls: the save (write permission, a valid form, nothing in flight), a version's
    /// diff (write permission, a previous version, nothing in flight), a diff's review (write
    /// permission, items, a valid review form, nothing in flight).
    [[nodiscard]] bool canSave(bool canMutate) const;
    [[nodiscard]] bool canDiff(bool canMutate,
                               const brannoway::EnterpriseStructuredArtifactRecord &version) const;
    [[nodiscard]] bool canReview(bool canMutate, const brannoway::EnterpriseStructuredDiffRecord &diff) const;
    /// "尚无结构化版本" shows: no artifact, once a load has ended, while nothing is in flight.
    [[nodiscard]] bool showsNoArtifacts() const;
    [[nodiscard]] std::string title() const;
};

/// A base picker option: "追加 ", the reference, " v", the next version (never overflowing).
[[nodiscard]] std::string structuredBaseOption(const brannoway::EnterpriseStructuredArtifactRecord &record);
[[nodiscard]] std::string
structuredArtifactTitle(const brannoway::EnterpriseStructuredArtifactRecord &record);
[[nodiscard]] std::string
structuredArtifactFacts(const brannoway::EnterpriseStructuredArtifactRecord &record);
[[nodiscard]] std::string structuredDiffTitle(const brannoway::EnterpriseStructuredDiffRecord &diff);
[[nodiscard]] std::string structuredDiffItemLine(const brannoway::EnterpriseStructuredDiffItem &item);

/// The success lines of a save, a diff, a review and a receipt; each answer past the boundary
/// throws `EnterpriseStructuredDiffUIError` instead.
[[nodiscard]] std::string structuredSavedMessage(const brannoway::EnterpriseStructuredArtifactRecord &saved);
[[nodiscard]] std::string structuredDiffMessage(const brannoway::EnterpriseStructuredDiffRecord &diff);
[[nodiscard]] std::string structuredReviewMessage(const brannoway::EnterpriseStructuredReviewRecord &review);
[[nodiscard]] std::string
structuredReceiptMessage(const brannoway::EnterpriseStructuredDiffExportReceipt &receipt);
/// Throws `EnterpriseStructuredDiffUIError` at the first listed record past the boundary,
/// artifacts first.
void refuseUnsafeLists(const std::vector<brannoway::EnterpriseStructuredArtifactRecord> &artifacts,
                       const std::vector<brannoway::EnterpriseStructuredDiffRecord> &diffs);

} // namespace calderwick
