#pragma once

// The fields register forms are written from, so that a family's form reads as a list of
// labels and keys. Widget-free.

#include "Calderwick/registers/RegisterForm.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace calderwick::fields {

/// A one-line text field.
[[nodiscard]] RegisterField line(std::string key, std::string label,
                                 RegisterModes modes = RegisterModes::Both);
/// A multi-line text field, `minimumLines` to `maximumLines` high (0: no upper bound).
[[nodiscard]] RegisterField lines(std::string key, std::string label, int minimumLines, int maximumLines,
                                  RegisterModes modes = RegisterModes::Both);
/// A picker over fixed codes, starting on `defaultValue`; a code named in `labels` shows its label.
[[nodiscard]] RegisterField
codes(std::string key, std::string label, std::string defaultValue,
      std::initializer_list<std::string_view> options,
      std::initializer_list<std::pair<std::string_view, std::string_view>> labels = {});
/// A picker over fixed codes kept as constant data, shown as they are, starting on `defaultValue`.
[[nodiscard]] RegisterField codes(std::string key, std::string label, std::string defaultValue,
                                  std::span<const std::string_view> options);
/// A picker over the codes of `table` (codes and their labels, in order), starting on
/// `defaultValue`; a default that is none of them shows no row and is kept.
[[nodiscard]] RegisterField labelledCodes(std::string key, std::string label, std::string defaultValue,
                                          const RegisterLabels &table);
/// A picker over the records of the lookup or kind `source`, storing the record's id; its first
/// row, `emptyOption`, stores "".
[[nodiscard]] RegisterField link(std::string key, std::string label, std::string source,
                                 std::string emptyOption);
/// An integer stepper over `minimum` to `maximum` starting on `initial`, its value held as
/// decimal text and shown between `prefix` and `suffix`.
[[nodiscard]] RegisterField stepper(std::string key, std::string label, std::int64_t minimum,
                                    std::int64_t maximum, std::int64_t initial, std::string prefix = {},
                                    std::string suffix = {});
/// A check box, off unless `on`.
[[nodiscard]] RegisterField toggle(std::string key, std::string label, bool on = false);
/// Fixed texts: a notice (orange) and a caption (secondary colour).
[[nodiscard]] RegisterField notice(std::string text);
[[nodiscard]] RegisterField caption(std::string text);

/// The state keys of the parts every register record's form shares.
inline constexpr const char *kReference = "reference";
inline constexpr const char *kTitle = "title";
inline constexpr const char *kReason = "reason";

/// The record's reference and title, typed once when creating and fixed after, and the reason a
/// reassessment gives (two to `reasonMaximumLines` lines, 0: no upper bound).
[[nodiscard]] std::vector<RegisterField> identity(std::string referenceLabel, std::string titleLabel,
                                                  std::string reasonLabel = "复评原因",
                                                  int reasonMaximumLines = 5);

/// The labels of the rule-and-evidence fields, in the form's order. A field whose label is
/// empty is left out of the form; its value still travels from the record to the body of a
/// reassessment (see RegisterRecordKind.h).
struct ReferenceLabels
{
    std::string packID = "规则包 ID（可选）";
    std::string ruleVersion = "规则版本（可选）";
    std::string sourceID = "规则来源 ID（可选）";
    std::string sourceRuleVersion = "规则来源版本";
    std::string sourceURL = "规则来源 HTTPS URL";
    std::string evidenceID = "证据受控 ID（可选）";
    std::string evidenceSHA = "证据 SHA-256（可选）";
    std::string reviewerID = "复核人受控 ID（可选）";
    std::string evidenceURL = "证据 HTTPS URL";
};

/// The state keys of the rule-and-evidence fields: the rule pack and version, the first rule
/// source (identifier, its version, its link) and the first evidence item (identifier, digest,
/// reviewer, link).
namespace reference {
inline constexpr const char *kPackID = "packID";
inline constexpr const char *kRuleVersion = "ruleVersion";
inline constexpr const char *kSourceID = "sourceID";
inline constexpr const char *kSourceRuleVersion = "sourceRuleVersion";
inline constexpr const char *kSourceURL = "sourceURL";
inline constexpr const char *kEvidenceID = "evidenceID";
inline constexpr const char *kEvidenceSHA = "evidenceSHA";
inline constexpr const char *kReviewerID = "reviewerID";
inline constexpr const char *kEvidenceURL = "evidenceURL";
} // namespace reference

/// The rule-and-evidence fields, one-line each, in the order of `ReferenceLabels`.
[[nodiscard]] std::vector<RegisterField> references(const ReferenceLabels &labels = {});

} // namespace calderwick::fields
