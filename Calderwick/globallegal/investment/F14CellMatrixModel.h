#pragma once

#include "Brannoway/globallegal/investment/EnterpriseDueDiligence.h"
#include "Brannoway/support/Timestamps.h"
#include "Calderwick/globallegal/investment/EnterpriseGlobalInvestmentActions.h"
#include "Calderwick/registers/RegisterForm.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace calderwick {

/// The due-diligence review whose cell matrix is open, by identifier and title.
struct F14CellMatrixTarget
{
    std::string id;
    std::string title;

    bool operator==(const F14CellMatrixTarget &) const = default;
};

/// The state keys of the matrix's editor: the mode ("create", "reassess" or "evidence") and the
/// inputs of each mode, every one held as the text the user typed (the page number as decimal
/// text).
namespace f14matrix {
inline constexpr const char *kMode = "mode";
inline constexpr const char *kRequirementCode = "requirementCode";
inline constexpr const char *kRequirementTitle = "requirementTitle";
inline constexpr const char *kCategory = "category";
inline constexpr const char *kAssessment = "assessment";
inline constexpr const char *kRisk = "risk";
inline constexpr const char *kOwnerRole = "ownerRole";
inline constexpr const char *kConclusionSHA = "conclusionSHA";
inline constexpr const char *kReasonCode = "reasonCode";
inline constexpr const char *kEvidenceReference = "evidenceReference";
inline constexpr const char *kSourceVersion = "sourceVersion";
inline constexpr const char *kSourceURL = "sourceURL";
inline constexpr const char *kEvidenceSHA = "evidenceSHA";
inline constexpr const char *kSourceLocatorKind = "sourceLocatorKind";
inline constexpr const char *kPageNumber = "pageNumber";
inline constexpr const char *kTableReference = "tableReference";
inline constexpr const char *kCellReference = "cellReference";
inline constexpr const char *kRedactedExcerpt = "redactedExcerpt";
inline constexpr const char *kBindingPurpose = "bindingPurpose";

inline constexpr const char *kCreate = "create";
inline constexpr const char *kReassess = "reassess";
inline constexpr const char *kEvidence = "evidence";
} // namespace f14matrix

/// The editor's fields as a form: by mode (the state's "mode"), and the locator's fields by
/// locator kind. Its starting state is the matrix's initial editor.
[[nodiscard]] const RegisterForm &f14CellMatrixForm();

/// The state of a review's cell matrix, without widgets: the cells as last loaded, the editor
/// (its mode, the selected cell and the inputs) and the cell whose source check is open.
/// `load()` and `submit()` run the actions off the GUI thread and share the busy flag; each
/// clears the open source check first. A request body is built from the inputs when
/// submitting: a body the records refuse is the error line and nothing is sent.
class F14CellMatrixModel final : public QObject
{
    Q_OBJECT

public:
    using Cell = brannoway::EnterpriseDueDiligenceCell;
    /// The moment an evidence binding is captured at.
    using Clock = std::function<brannoway::EnterpriseDate()>;

    F14CellMatrixModel(F14CellMatrixTarget target, bool canWrite, EnterpriseGlobalInvestmentActions actions,
                       Clock clock = {}, QObject *parent = nullptr);

    [[nodiscard]] const F14CellMatrixTarget &target() const { return m_target; }
    [[nodiscard]] bool canWrite() const { return m_canWrite; }
    [[nodiscard]] const EnterpriseGlobalInvestmentActions &actions() const { return m_actions; }
    /// A source check can be offered: the actions carry its model.
    [[nodiscard]] bool offersSourceCheck() const { return m_actions.sourceCheckModel != nullptr; }
    [[nodiscard]] const std::vector<Cell> &rows() const { return m_rows; }
    [[nodiscard]] const std::optional<Cell> &sourceCheckCell() const { return m_sourceCheckCell; }
    [[nodiscard]] const std::optional<Cell> &selected() const { return m_selected; }
    [[nodiscard]] const std::string &mode() const { return m_fields.text(f14matrix::kMode); }
    [[nodiscard]] RegisterFormState &fields() { return m_fields; }
    [[nodiscard]] const RegisterFormState &fields() const { return m_fields; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] const std::optional<std::string> &error() const { return m_error; }
    /// No cell after a load that has ended well: the empty text shows (a failed load shows its
    /// error alone).
    [[nodiscard]] bool showsEmpty() const
    {
        return m_rows.empty() && !m_loading && m_loadEnded && !m_loadFailed;
    }

    /// "重大变化复评" ("reassess") or "绑定证据版本" ("evidence") on a row: the editor turns to
    /// that cell, its candidate fields taken from it; every other input is kept.
    void select(const Cell &cell, const std::string &operation);
    /// Back to create mode with the candidate and evidence inputs at their start; the
    /// requirement, category, owner role, reason code and purpose are kept.
    void resetEditor();
    /// "查看原文核验" on a row: the editor reset, then that cell's source check open.
    void openSourceCheck(const Cell &cell);
    /// Clears the open source check ("刷新矩阵", "关闭").
    void closeSourceCheck();

    /// Reads the review's cells; a failure keeps the rows and shows its message.
    void load();
    /// Sends the write of the current mode, then reloads; a failure keeps the editor as it is.
    void submit();

signals:
    void changed();

private:
    /// The write of the current mode with its body built now; throws what the body refuses.
    [[nodiscard]] std::function<void(std::stop_token)> buildWrite() const;
    void reload();

    F14CellMatrixTarget m_target;
    bool m_canWrite = false;
    EnterpriseGlobalInvestmentActions m_actions;
    Clock m_clock;
    std::vector<Cell> m_rows;
    std::optional<Cell> m_sourceCheckCell;
    std::optional<Cell> m_selected;
    RegisterFormState m_fields;
    bool m_loading = false;
    bool m_loadEnded = false;
    bool m_loadFailed = false;
    std::optional<std::string> m_error;
};

} // namespace calderwick
