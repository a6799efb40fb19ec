/*
 * Factory functions that build RegisterField values with designated initialisers, each setting the
 * type, key, label and the members its type uses. Every member they do not name keeps its default
 * from RegisterForm.h, such as visibility in both modes. identity and references group these
 * factories into the shared record fields and the rule-and-evidence fields. No function here
 * checks its arguments against one another.
 */
#include "RegisterFields.h"

namespace calderwick::fields {

// Only the modes of visibility are set; kinds and conditions stay empty, so the field shows for
// every kind.
RegisterField line(std::string key, std::string label, RegisterModes modes)
{
    RegisterField field{.type = RegisterFieldType::Line, .key = std::move(key), .label = std::move(label)};
    field.visibility.modes = modes;
    return field;
}

// The line bounds are stored as given; a minimum above the maximum is not corrected.
RegisterField lines(std::string key, std::string label, int minimumLines, int maximumLines,
                    RegisterModes modes)
{
    RegisterField field{.type = RegisterFieldType::Lines,
                        .key = std::move(key),
                        .label = std::move(label),
                        .minimumLines = minimumLines,
                        .maximumLines = maximumLines};
    field.visibility.modes = modes;
    return field;
}

// Each label pair is copied into std::string form; a label naming a code absent from options is
// kept but never shown, and an option without a label shows as its code.
RegisterField codes(std::string key, std::string label, std::string defaultValue,
                    std::initializer_list<std::string_view> options,
                    std::initializer_list<std::pair<std::string_view, std::string_view>> labels)
{
    RegisterField field{.type = RegisterFieldType::CodePicker,
                        .key = std::move(key),
                        .label = std::move(label),
                        .defaultValue = std::move(defaultValue)};
    field.codes.assign(options.begin(), options.end());
    field.codeLabels.reserve(labels.size());
    for (const auto &[code, text] : labels)
        field.codeLabels.emplace_back(code, text);
    return field;
}

// No labels are taken, so every code shows as itself.
RegisterField codes(std::string key, std::string label, std::string defaultValue,
                    std::span<const std::string_view> options)
{
    RegisterField field{.type = RegisterFieldType::CodePicker,
                        .key = std::move(key),
                        .label = std::move(label),
                        .defaultValue = std::move(defaultValue)};
    field.codes.assign(options.begin(), options.end());
    return field;
}

// The codes are the table's first members in table order, so the picker rows follow the table;
// defaultValue is not looked up in it.
RegisterField labelledCodes(std::string key, std::string label, std::string defaultValue,
                            const RegisterLabels &table)
{
    RegisterField field{.type = RegisterFieldType::CodePicker,
                        .key = std::move(key),
                        .label = std::move(label),
                        .defaultValue = std::move(defaultValue),
                        .codeLabels = table};
    field.codes.reserve(table.size());
    for (const auto &[code, text] : table)
        field.codes.push_back(code);
    return field;
}

// No default is set, so the state starts as "", which is the value of the emptyOption row.
RegisterField link(std::string key, std::string label, std::string source, std::string emptyOption)
{
    return {.type = RegisterFieldType::LinkPicker,
            .key = std::move(key),
            .label = std::move(label),
            .emptyOption = std::move(emptyOption),
            .linkSource = std::move(source)};
}

// The default is the decimal text of initial, for example -5 gives "-5"; initial is not clamped to
// minimum and maximum.
RegisterField stepper(std::string key, std::string label, std::int64_t minimum, std::int64_t maximum,
                      std::int64_t initial, std::string prefix, std::string suffix)
{
    return {.type = RegisterFieldType::Stepper,
            .key = std::move(key),
            .label = std::move(label),
            .defaultValue = std::to_string(initial),
            .minimum = minimum,
            .maximum = maximum,
            .prefix = std::move(prefix),
            .suffix = std::move(suffix)};
}

// No key, so RegisterForm::defaults skips it and it has no state entry.
RegisterField notice(std::string text)
{
    return {.type = RegisterFieldType::Notice, .label = std::move(text)};
}

RegisterField toggle(std::string key, std::string label, bool on)
{
    // Written as "true" or "false", the two texts RegisterFormState::flag and setFlag use.
    return {.type = RegisterFieldType::Toggle,
            .key = std::move(key),
            .label = std::move(label),
            .defaultValue = on ? "true" : "false"};
}

RegisterField caption(std::string text)
{
    return {.type = RegisterFieldType::Caption, .label = std::move(text)};
}

std::vector<RegisterField> identity(std::string referenceLabel, std::string titleLabel,
                                    std::string reasonLabel, int reasonMaximumLines)
{
    // Reference and title show only when creating, the reason only when reassessing, at least two
    // lines high.
    return {line(kReference, std::move(referenceLabel), RegisterModes::CreateOnly),
            line(kTitle, std::move(titleLabel), RegisterModes::CreateOnly),
            lines(kReason, std::move(reasonLabel), 2, reasonMaximumLines, RegisterModes::ReassessOnly)};
}

std::vector<RegisterField> references(const ReferenceLabels &labels)
{
    namespace keys = reference;
    std::vector<RegisterField> result;
    // Each key is paired with a pointer to its label, so labels are not copied; the output order
    // is this list's order whatever the labels hold.
    for (const auto &[key, label] : {std::pair{keys::kPackID, &labels.packID},
                                     {keys::kRuleVersion, &labels.ruleVersion},
                                     {keys::kSourceID, &labels.sourceID},
                                     {keys::kSourceRuleVersion, &labels.sourceRuleVersion},
                                     {keys::kSourceURL, &labels.sourceURL},
                                     {keys::kEvidenceID, &labels.evidenceID},
                                     {keys::kEvidenceSHA, &labels.evidenceSHA},
                                     {keys::kReviewerID, &labels.reviewerID},
                                     {keys::kEvidenceURL, &labels.evidenceURL}}) {
        // A field with an empty label is skipped; for example, ReferenceLabels with sourceURL set
        // to "" gives eight fields.
        if (!label->empty())
            result.push_back(line(key, *label));
    }
    return result;
}

} // namespace calderwick::fields
