#pragma once

#include "Brannoway/session/EnterpriseSession.h"
#include "Brannoway/session/EnterpriseSessionSlice.h"
#include "Calderwick/account/EnterpriseAccountActions.h"
#include "Calderwick/kit/EnterpriseScreenWiring.h"

#include <QFrame>
#include <QGroupBox>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace calderwick {

class EnterpriseContentUnavailableView;
class EnterpriseRowList;
class WorkspaceModel;

/// One managed session in the panel's list: its kind's symbol, client and times, the marks
/// "当前" and "已撤销", and the two revocations.
class EnterpriseManagedSessionRow final : public QFrame
{
    Q_OBJECT

public:
    EnterpriseManagedSessionRow(brannoway::EnterpriseManagedSession session,
                                std::function<void()> revokeSession, std::function<void()> revokeDevice,
                                QWidget *parent = nullptr);

    [[nodiscard]] const brannoway::EnterpriseManagedSession &session() const { return m_session; }
    [[nodiscard]] QLabel *titleLabel() const { return m_title; }
    [[nodiscard]] QLabel *detailLabel() const { return m_detail; }
    /// "当前", or none when the session is not the one in use.
    [[nodiscard]] QLabel *currentMark() const { return m_current; }
    /// "已撤销", or none when the session is live.
    [[nodiscard]] QLabel *revokedMark() const { return m_revoked; }
    [[nodiscard]] QPushButton *revokeSessionButton() const { return m_revokeSession; }
    [[nodiscard]] QPushButton *revokeDeviceButton() const { return m_revokeDevice; }

    /// The revocations are offered only on a live session while no action of the panel runs.
    void setWorking(bool working);

private:
    brannoway::EnterpriseManagedSession m_session;
    QLabel *m_title;
    QLabel *m_detail;
    QLabel *m_current = nullptr;
    QLabel *m_revoked = nullptr;
    QPushButton *m_revokeSession;
    QPushButton *m_revokeDevice;
};

/// The panel of login sessions and devices under the enterprise settings. It shows the
/// workspace's managed sessions and revocation state, loads the list each time it is shown,
/// and runs at most one action at a time: a press (or an appearance) while one runs is
/// dropped. A failure shows its text in red under the header until the next action starts;
/// while the outcome of a sign-out everywhere is unknown an orange warning stays as well.
/// Actions run on when the panel goes, except the load of its appearance.
class EnterpriseSessionSecurityView final : public QGroupBox,
                                            private EnterpriseScreenWiring<EnterpriseSessionSecurityActions>
{
    Q_OBJECT

public:
    /// `model` must outlive the panel.
    EnterpriseSessionSecurityView(WorkspaceModel *model, EnterpriseSessionSecurityActions actions,
                                  QWidget *parent = nullptr);

    [[nodiscard]] bool isWorking() const { return m_isWorking; }
    [[nodiscard]] const std::optional<QString> &errorMessage() const { return m_errorMessage; }

    [[nodiscard]] QLabel *captionLabel() const { return m_caption; }
    [[nodiscard]] QPushButton *rotateButton() const { return m_rotate; }
    [[nodiscard]] QPushButton *logoutAllButton() const { return m_logoutAll; }
    [[nodiscard]] QLabel *errorLabel() const { return m_error; }
    [[nodiscard]] QWidget *outcomeUnknownWarning() const { return m_outcomeUnknown; }
    [[nodiscard]] const std::vector<EnterpriseManagedSessionRow *> &rows() const { return m_rows; }
    [[nodiscard]] EnterpriseContentUnavailableView *placeholder() const { return m_placeholder; }
    [[nodiscard]] bool showsPlaceholder() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLayout *buildHeader();
    QWidget *buildOutcomeUnknownWarning();
    /// Redraws the rows when the list changed, or at once with `force`, and the states.
    void apply(bool force = false);
    void run(std::function<void(std::stop_token)> operation, bool boundToAppearance = false);

    bool m_isWorking = false;
    std::optional<QString> m_errorMessage;

    QLabel *m_caption = nullptr;
    QPushButton *m_rotate = nullptr;
    QPushButton *m_logoutAll = nullptr;
    QLabel *m_error = nullptr;
    QWidget *m_outcomeUnknown = nullptr;
    QStackedWidget *m_body = nullptr;
    EnterpriseRowList *m_list = nullptr;
    EnterpriseContentUnavailableView *m_placeholder = nullptr;
    std::vector<EnterpriseManagedSessionRow *> m_rows;
    /// The slice whose sessions the rows show.
    std::shared_ptr<const brannoway::EnterpriseSessionSlice> m_shown;
};

} // namespace calderwick
