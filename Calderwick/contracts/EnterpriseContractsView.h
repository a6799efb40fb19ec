#pragma once

#include "Brannoway/contractreview/EnterpriseContractReviewStart.h"
#include "Brannoway/contracts/EnterpriseContract.h"
#include "Brannoway/contracts/EnterpriseContractsSlice.h"
#include "Calderwick/contracts/EnterpriseContractLine.h"
#include "Calderwick/contracts/EnterpriseContractsActions.h"
#include "Calderwick/kit/EnterpriseRowWrites.h"
#include "Calderwick/kit/EnterpriseScreenWiring.h"
#include "Calderwick/kit/EnterpriseStoreListScreen.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

class QMessageBox;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace calderwick {

class EnterpriseContentUnavailableView;
class EnterpriseContractContextReviewSheet;
class EnterpriseContractDetailSheet;
class EnterpriseContractEditor;
class EnterpriseContractGenerator;
class EnterpriseContractReviewSheet;
class EnterpriseContractUploadView;
class EnterpriseContractSignatureRequestSheet;
class EnterpriseContractSignaturesSheet;
class EnterpriseLegalIDECapabilityEntry;
class EnterpriseResultView;
class EnterpriseValuePicker;
class WorkspaceModel;

/// The screen of the section "合同管理": the enterprise's contracts as the workspace holds them,
/// filtered on the service by status and type on request, with the actions of every contract
/// and the sheets they open. It loads no list of its own. Each action is one store call off
/// the GUI thread that runs on when the screen goes; a failure of any of them, or of a sheet
/// it opened, shows the alert "操作未完成" with the error's text and leaves the rows and what
/// was typed in place. Answers the service gives as free JSON are shown as text in the result
/// sheet "线上合同服务结果".
///
/// The screen also keeps the state the contract editor, upload, generator, screening and
/// review sheets are presented from (`draft`, the `showing…` flags, `reviewToComplete`,
/// `analysisContract`) and tells each change of it with `contractSheetsChanged`.
class EnterpriseContractsView final : public QWidget,
                                      private EnterpriseScreenWiring<EnterpriseContractsActions>
{
    Q_OBJECT

public:
    /// `model` must outlive the screen.
    EnterpriseContractsView(WorkspaceModel *model, EnterpriseContractsActions actions,
                            QWidget *parent = nullptr);

    [[nodiscard]] QPushButton *newContractButton() const { return m_newContract; }
    [[nodiscard]] EnterpriseValuePicker *statusPicker() const { return m_statusPicker; }
    [[nodiscard]] EnterpriseValuePicker *typePicker() const { return m_typePicker; }
    [[nodiscard]] QPushButton *applyFilterButton() const { return m_applyFilter; }
    [[nodiscard]] const std::vector<EnterpriseContractLine *> &lines() const { return m_lines; }
    /// The legal IDE entry beside each line, in the same order.
    [[nodiscard]] const std::vector<EnterpriseLegalIDECapabilityEntry *> &legalIDEEntries() const
    {
        return m_entries;
    }
    [[nodiscard]] EnterpriseContentUnavailableView *placeholder() const { return m_placeholder; }
    [[nodiscard]] bool showsPlaceholder() const;
    [[nodiscard]] EnterpriseContractDetailSheet *detailSheet() const;
    [[nodiscard]] EnterpriseContractSignatureRequestSheet *signatureSheet() const;
    [[nodiscard]] EnterpriseContractSignaturesSheet *signaturesSheet() const;
    [[nodiscard]] EnterpriseResultView *resultView() const;
    [[nodiscard]] QMessageBox *alert() const;
    [[nodiscard]] EnterpriseContractEditor *editor() const;
    [[nodiscard]] EnterpriseContractUploadView *uploadView() const;
    [[nodiscard]] EnterpriseContractGenerator *generator() const;
    [[nodiscard]] EnterpriseContractContextReviewSheet *contextReviewSheet() const;
    [[nodiscard]] EnterpriseContractReviewSheet *reviewSheet() const;

    // The state the contract sheets are presented from.
    [[nodiscard]] const brannoway::EnterpriseContractDraft &draft() const { return m_draft; }
    [[nodiscard]] bool showingEditor() const { return m_showingEditor; }
    [[nodiscard]] bool showingUpload() const { return m_showingUpload; }
    [[nodiscard]] bool showingGenerator() const { return m_showingGenerator; }
    [[nodiscard]] const std::optional<brannoway::EnterpriseContractReviewStart> &reviewToComplete() const
    {
        return m_reviewToComplete;
    }
    [[nodiscard]] const std::optional<brannoway::EnterpriseContract> &analysisContract() const
    {
        return m_analysisContract;
    }

    /// Saves `draft` (created without an `id`, updated with one); success ends the editing, a
    /// failure keeps the editor and its draft.
    void saveContract();
    /// The generator hands its draft back: the generator closes and the editor opens on it,
    /// unless an editor is already open (a draft arriving after its generator was closed never
    /// replaces one being edited).
    void useGeneratedDraft(brannoway::EnterpriseContractDraft generated);

signals:
    /// After every change of the state the contract sheets are presented from.
    void contractSheetsChanged();

protected:
    /// A screening never outlives the screen: it ends when the screen goes from view.
    void hideEvent(QHideEvent *event) override;

private:
    QLayout *buildHeader();
    QLayout *buildFilters();
    QWidget *buildList();
    /// Redraws the rows, and the type options where they changed, when another slice is
    /// published, or both at once with `force`.
    void apply(bool force = false);
    EnterpriseContractLine::Actions lineActions(const brannoway::EnterpriseContract &contract);
    void openEditor(brannoway::EnterpriseContractDraft draft);
    /// Opens and closes the contract sheets to match the state they are presented from.
    void presentSheets();
    /// Opens `sheet` as the one presented from a state; `closed` clears that state when the
    /// sheet ends, unless another sheet took its place meanwhile.
    template <typename Sheet>
    void presentSheet(QPointer<Sheet> &slot, Sheet *sheet, std::function<void()> closed);
    /// Closes the sheet in `slot`, if any, without touching the state it was presented from.
    template <typename Sheet> static void dismissSheet(QPointer<Sheet> &slot);
    void setSheetState(bool &field, bool value);

    void reloadContracts();
    void startReview(const brannoway::EnterpriseContract &contract);
    void details(const brannoway::EnterpriseContract &contract);
    void reviews(const brannoway::EnterpriseContract &contract);
    void summary(const brannoway::EnterpriseContract &contract);
    using ContractRead = std::function<brannoway::JSONValue(const std::string &id, std::stop_token)>;
    /// Shows the service's answer for the contract `id` in the result sheet.
    void showAnswer(const ContractRead &read, const std::string &id);
    void deleteContract(const brannoway::EnterpriseContract &contract);
    void openSignatureRequest(const brannoway::EnterpriseContract &contract);
    void createSignature();
    void openSignatures(const brannoway::EnterpriseContract &contract);

    void showDetail(brannoway::EnterpriseContract contract);
    void showResult(const QString &text);
    void showFailure(const QString &message);
    void showFailure(const std::exception_ptr &error);

    QPushButton *m_newContract = nullptr;
    EnterpriseValuePicker *m_statusPicker = nullptr;
    EnterpriseValuePicker *m_typePicker = nullptr;
    QPushButton *m_applyFilter = nullptr;
    QStackedWidget *m_body = nullptr;
    EnterpriseContentUnavailableView *m_placeholder = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    std::vector<QWidget *> m_rows;
    std::vector<EnterpriseContractLine *> m_lines;
    std::vector<EnterpriseLegalIDECapabilityEntry *> m_entries;
    EnterpriseShownSlice m_shown;
    std::vector<std::string> m_shownTypes;
    /// The deletes that run, by contract identifier.
    EnterpriseRowWrites m_deletes{[this] { apply(true); }};

    brannoway::EnterpriseContractDraft m_draft;
    bool m_showingEditor = false;
    bool m_showingUpload = false;
    bool m_showingGenerator = false;
    std::optional<brannoway::EnterpriseContractReviewStart> m_reviewToComplete;
    std::optional<brannoway::EnterpriseContract> m_analysisContract;
    QString m_resultText;

    QPointer<EnterpriseContractDetailSheet> m_detailSheet;
    QPointer<EnterpriseContractSignatureRequestSheet> m_signatureSheet;
    QPointer<EnterpriseContractSignaturesSheet> m_signaturesSheet;
    QPointer<EnterpriseResultView> m_resultView;
    QPointer<QMessageBox> m_alert;
    QPointer<EnterpriseContractEditor> m_editor;
    QPointer<EnterpriseContractUploadView> m_uploadView;
    QPointer<EnterpriseContractGenerator> m_generator;
    QPointer<EnterpriseContractContextReviewSheet> m_contextReviewSheet;
    QPointer<EnterpriseContractReviewSheet> m_reviewSheet;
};

} // namespace calderwick
