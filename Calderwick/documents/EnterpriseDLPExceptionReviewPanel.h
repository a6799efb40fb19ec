#pragma once

#include "Brannoway/errors/EnterpriseErrorPayloads.h"
#include "Calderwick/documents/EnterpriseDocumentsActions.h"
#include "Calderwick/kit/EnterpriseScreenWiring.h"
#include "Calderwick/kit/TaskRunner.h"

#include <QFrame>
#include <QGroupBox>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace calderwick {

class EnterpriseContentUnavailableView;
class WorkspaceModel;

/// The two decisions that need a reason.
enum class EnterpriseDLPReviewAction
{
    Reject,
    Revoke,
};

/// Asks for the reason of a decision in a window-modal prompt over `over`'s window and returns
/// it trimmed. "取消", closing the prompt, `over` going away or a stop request end it with
/// `CancellationError`; a reason of fewer than 8 or more than 500 characters after trimming is
/// the 422 "决定理由至少 8 个字且不超过 500 个字". Never call it on the GUI thread.
std::string enterprisePromptDLPDecisionReason(QPointer<QWidget> over, EnterpriseDLPReviewAction action,
                                              std::stop_token stop);

/// One pending exception of the panel: its exit, requester and expiry, and the buttons the
/// signed-in member is offered for it, which only report to the panel.
class EnterpriseDLPExceptionRow final : public QFrame
{
    Q_OBJECT

public:
    EnterpriseDLPExceptionRow(const brannoway::EnterpriseDLPException &exception, bool ownRequest,
                              QWidget *parent = nullptr);

    [[nodiscard]] QStringList texts() const;
    /// Null when not offered.
    [[nodiscard]] QPushButton *approveButton() const { return m_approve; }
    [[nodiscard]] QPushButton *rejectButton() const { return m_reject; }
    [[nodiscard]] QPushButton *revokeButton() const { return m_revoke; }
    /// The buttons offered, in their order.
    [[nodiscard]] QStringList buttonTitles() const;

signals:
    void approveRequested();
    void rejectRequested();
    void revokeRequested();

private:
    std::vector<QLabel *> m_lines;
    QPushButton *m_approve = nullptr;
    QPushButton *m_reject = nullptr;
    QPushButton *m_revoke = nullptr;
};

/// The panel on which a second person reviews the pending DLP exceptions: it lists them,
/// offers everyone but the requester approval and rejection, and lets the requester withdraw
/// their own. It owns its list and loads it when shown (a load that stops when the panel
/// goes) and after every successful decision; decisions and the header's reload run to their
/// end. While a decision runs every row and the reload button are disabled, so one decision
/// runs at a time; while the list loads, rows give way to a progress line. Failures show in
/// the panel's own red line, successes in its green line.
class EnterpriseDLPExceptionReviewPanel final : public QGroupBox,
                                                private EnterpriseScreenWiring<EnterpriseDLPReviewActions>
{
    Q_OBJECT

public:
    /// `model` must outlive the panel; its profile tells the requester's own requests.
    EnterpriseDLPExceptionReviewPanel(WorkspaceModel *model, EnterpriseDLPReviewActions actions,
                                      QWidget *parent = nullptr);
    ~EnterpriseDLPExceptionReviewPanel() override;

    /// Reloads the list; runs to its end.
    void refresh();
    void approve(const brannoway::EnterpriseDLPException &request);
    void decide(const brannoway::EnterpriseDLPException &request, EnterpriseDLPReviewAction action);

    [[nodiscard]] const std::vector<brannoway::EnterpriseDLPException> &pending() const { return m_pending; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] const std::string &actingID() const { return m_actingID; }
    [[nodiscard]] QPushButton *refreshButton() const { return m_refresh; }
    [[nodiscard]] QLabel *headerLabel() const { return m_header; }
    [[nodiscard]] const std::vector<EnterpriseDLPExceptionRow *> &rows() const { return m_rows; }
    /// The dividers between rows, one fewer than the rows.
    [[nodiscard]] int dividerCount() const { return static_cast<int>(m_dividers.size()); }
    [[nodiscard]] QWidget *loadingView() const { return m_loading; }
    [[nodiscard]] EnterpriseContentUnavailableView *emptyView() const { return m_empty; }
    /// The page in view: the progress line, the rows or the empty state.
    [[nodiscard]] QWidget *shownBody() const;
    [[nodiscard]] QLabel *noticeLabel() const { return m_noticeLabel; }
    [[nodiscard]] QLabel *errorLabel() const { return m_errorLabel; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildLoading();
    void load(WhenOwnerGone whenOwnerGone, std::function<void()> then);
    void beginDecision(const std::string &id);
    void finishDecision(const std::exception_ptr &error, const QString &notice);
    void rebuildRows();
    void apply();

    /// Requested as the panel goes: an open reason prompt closes and its decision is not sent.
    std::stop_source m_gone;
    std::vector<brannoway::EnterpriseDLPException> m_pending;
    bool m_isLoading = false;
    /// Only the latest load's answer is shown.
    int m_loadGeneration = 0;
    std::string m_actingID;
    std::optional<QString> m_error;
    QString m_notice;
    /// The profile identifier the rows were drawn for.
    std::optional<std::string> m_rowsProfileID;

    QLabel *m_header = nullptr;
    QPushButton *m_refresh = nullptr;
    QStackedWidget *m_body = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    EnterpriseContentUnavailableView *m_empty = nullptr;
    std::vector<EnterpriseDLPExceptionRow *> m_rows;
    std::vector<QFrame *> m_dividers;
    QLabel *m_noticeLabel = nullptr;
    QLabel *m_errorLabel = nullptr;
};

} // namespace calderwick
