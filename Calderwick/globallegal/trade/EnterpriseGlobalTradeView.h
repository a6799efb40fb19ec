#pragma once

#include "Calderwick/globallegal/trade/EnterpriseGlobalTradeActions.h"
#include "Calderwick/globallegal/trade/EnterpriseGlobalTradeLogic.h"
#include "Calderwick/globallegal/trade/EnterpriseGlobalTradeRows.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QListView;
class QPushButton;
class QVBoxLayout;

namespace calderwick {

class EnterpriseProgressIndicator;
class RegisterEditorSheet;
class RegisterScreenModel;

/// The create sheets of the contract and transaction sections: the kernel's editor sheet on the
/// forms of EnterpriseGlobalTradeForms.h.
using EnterpriseContractCreateView = RegisterEditorSheet;
using EnterpriseTradeTransactionCreateView = RegisterEditorSheet;
/// The party screening sheets of the screening section and the professional-service sheets of
/// the contract and screening rows, likewise.
using EnterpriseScreeningCreateView = RegisterEditorSheet;
using EnterpriseScreeningDispositionView = RegisterEditorSheet;
using EnterpriseCompanyProfessionalAssignmentCreateView = RegisterEditorSheet;
using EnterpriseParkProfessionalAssignmentCreateView = RegisterEditorSheet;
using EnterpriseContractReviewRequestView = RegisterEditorSheet;

/// The trade and sanctions register of one outbound project: the boundary notice, then the
/// contracts, the transactions, the party screenings and the professional assignments, each a
/// section with its title, its empty text (only once no load runs) and its rows, then the
/// spinner and the error line. The four lists load one after another when the view first
/// shows and are shown together once all four have come; a write made through one of its
/// sheets reloads them and supersedes a load still running, whose lists never appear.
/// `canMutate` only hides the buttons that lead to writes. Each sheet is a modal child of the
/// view, one at a time. New rights redraw the rows the view holds, without a load.
class EnterpriseGlobalTradeView final : public QWidget
{
    Q_OBJECT

public:
    enum Section
    {
        Contracts = 0,
        Transactions = 1,
        Screenings = 2,
        Assignments = 3,
    };

    EnterpriseGlobalTradeView(std::string projectID, bool canMutate, EnterpriseGlobalTradeActions actions,
                              QWidget *parent = nullptr);
    ~EnterpriseGlobalTradeView() override;

    [[nodiscard]] RegisterScreenModel *model() const { return m_model; }
    [[nodiscard]] const std::vector<QLabel *> &noticeLines() const { return m_noticeLines; }
    /// "新增合同" and "新增交易"; none without `canMutate`.
    [[nodiscard]] QPushButton *createContractButton() const
    {
        return m_offer.canMutate ? m_createContract : nullptr;
    }
    [[nodiscard]] QPushButton *createTransactionButton() const
    {
        return m_offer.canMutate ? m_createTransaction : nullptr;
    }
    [[nodiscard]] QLabel *emptyText(Section section) const { return m_sections.at(section).empty; }
    [[nodiscard]] QListView *listView(Section section) const { return m_sections.at(section).view; }
    [[nodiscard]] EnterpriseTradeRowModel *listModel(Section section) const
    {
        return m_sections.at(section).model;
    }
    [[nodiscard]] EnterpriseTradeRowDelegate *rowDelegate() const { return m_delegate; }
    [[nodiscard]] EnterpriseProgressIndicator *spinner() const { return m_spinner; }
    [[nodiscard]] QLabel *errorLine() const { return m_error; }
    /// The open sheet, if any.
    [[nodiscard]] QDialog *sheet() const { return m_sheet; }
    /// The actions as the view now holds them, the assignment flag it was last told included.
    [[nodiscard]] const EnterpriseGlobalTradeActions &actions() const { return m_actions; }

    /// The embedding screen's new rights: the create buttons and the rows' buttons follow them;
    /// an open sheet stays as it is.
    void setPermissions(bool canMutate, bool canCreateProfessionalAssignment);

    /// What a row's button `button` does.
    void pressRowButton(Section section, int row, int button);

private:
    struct SectionParts
    {
        QLabel *empty = nullptr;
        QListView *view = nullptr;
        EnterpriseTradeRowModel *model = nullptr;
        /// The model's rows revision last taken (none yet).
        std::optional<std::uint64_t> shown;
    };

    QWidget *buildNotice();
    QWidget *buildSection(Section section, const QString &title, const QString &emptyText,
                          QPushButton **create = nullptr, const QString &createTitle = {},
                          const QString &caption = {});
    void offerAssignmentCopy();
    void refresh();
    /// What a row of the section shows under the rights held.
    [[nodiscard]] TradeRowContent rowOf(Section section, const RegisterRow &row) const;
    /// Presents `sheet` (or the empty sheet when none) as the one open sheet.
    void present(QDialog *sheet);
    /// The presenter's part of a successful write: the sheet's state goes, then a reload starts.
    [[nodiscard]] std::function<void()> afterWrite();
    void openContractCreate();
    void openTransactionCreate();
    void openContractService(TradeRowAction action, const brannoway::EnterpriseCrossBorderContract &contract);
    /// The park, the company or the empty assignment sheet, as the register's writes allow.
    void openAssignment(const EnterpriseProfessionalAssignmentTarget &target);
    void openScreeningCreate(const brannoway::EnterpriseTradeTransaction &transaction);
    void openDisposition(const brannoway::EnterprisePartyScreening &screening);

    std::string m_projectID;
    EnterpriseGlobalTradeActions m_actions;
    TradeOffer m_offer;
    RegisterScreenModel *m_model = nullptr;
    std::vector<QLabel *> m_noticeLines;
    QPushButton *m_createContract = nullptr;
    QPushButton *m_createTransaction = nullptr;
    std::array<SectionParts, 4> m_sections;
    EnterpriseTradeRowDelegate *m_delegate = nullptr;
    EnterpriseProgressIndicator *m_spinner = nullptr;
    QLabel *m_error = nullptr;
    QPointer<QDialog> m_sheet;
};

struct EnterpriseGlobalProjectSheetRow;

/// The trade register's row of the project sheet, written under the sheet's own right; its
/// professional assignments are the company owner's.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterpriseGlobalTradeRow();

} // namespace calderwick
