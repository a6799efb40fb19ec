#pragma once

#include "Calderwick/globallegal/localcounsel/EnterpriseGlobalLocalCounselActions.h"
#include "Calderwick/globallegal/localcounsel/EnterpriseLocalCounselLogic.h"
#include "Calderwick/registers/RegisterEditorFlow.h"
#include "Calderwick/registers/RegisterPanel.h"

#include <QDialog>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPushButton;
class QScrollArea;
class QShowEvent;
class QHBoxLayout;

namespace calderwick {

class EnterpriseLocalCounselServiceOrderView;
class RegisterAlarmLine;
class RegisterFormView;

/// One entry of a list drawn as widgets: its lines, its alarm when due, its button when it has one.
struct F16EntryWidgets
{
    QWidget *widget = nullptr;
    std::vector<QLabel *> lines;
    RegisterAlarmLine *alarm = nullptr;
    QPushButton *button = nullptr;
};

/// What "提交" of the request sheet does with the body: the submission that sends it and
/// reloads the register.
using F16RequestSubmit =
    std::function<RegisterSheetSubmission(const brannoway::EnterpriseLocalCounselEngagementCreate &body)>;

/// The sheet "发起当地律师聘用": one catalogue offering, the engagement's references, five
/// snapshot digests and one legal source and one evidence item with their HTTPS links. Every
/// check (`f16EngagementChecks`) runs through the editor flow when "提交" is pressed; a refusal or
/// a failed send keeps every input.
class EnterpriseLocalCounselCreateView final : public QDialog
{
    Q_OBJECT

public:
    EnterpriseLocalCounselCreateView(
        std::vector<brannoway::EnterpriseLocalCounselServiceOffering> offerings,
        F16RequestSubmit submitAction,
        std::chrono::system_clock::time_point now = std::chrono::system_clock::now(),
        QWidget *parent = nullptr);

    void submit();

    [[nodiscard]] const F16EngagementDraft &state() const { return m_flow.state(); }
    [[nodiscard]] bool isSubmitting() const { return m_flow.isSubmitting(); }
    [[nodiscard]] const std::optional<std::string> &error() const { return m_flow.error(); }
    [[nodiscard]] RegisterFormView *formView() const { return m_form; }
    [[nodiscard]] QLabel *errorLabel() const { return m_errorLabel; }
    [[nodiscard]] QPushButton *submitButton() const { return m_submit; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }

private:
    void render();

    std::vector<brannoway::EnterpriseLocalCounselServiceOffering> m_offerings;
    RegisterEditorFlow m_flow;
    RegisterFormView *m_form = nullptr;
    QLabel *m_errorLabel = nullptr;
    QPushButton *m_submit = nullptr;
    QPushButton *m_cancel = nullptr;
};

/// The read-only sheet of one engagement: the boundary notice, its opinions and its events
/// (read once, opinions first, as the sheet is first shown), and its service order panel.
class EnterpriseLocalCounselDetailView final : public QDialog
{
    Q_OBJECT

public:
    EnterpriseLocalCounselDetailView(brannoway::EnterpriseLocalCounselEngagement engagement, bool canWrite,
                                     EnterpriseGlobalLocalCounselActions actions, QWidget *parent = nullptr);

    [[nodiscard]] const std::vector<brannoway::EnterpriseLocalCounselOpinion> &opinions() const
    {
        return m_opinions;
    }
    [[nodiscard]] const std::vector<brannoway::EnterpriseLocalCounselEvent> &events() const
    {
        return m_events;
    }
    [[nodiscard]] const std::optional<std::string> &error() const { return m_error; }
    /// True once the opinions and, when they came, the events have been answered.
    [[nodiscard]] bool hasLoaded() const { return m_loaded; }
    [[nodiscard]] const std::vector<F16EntryWidgets> &opinionEntries() const { return m_opinionEntries; }
    [[nodiscard]] const std::vector<F16EntryWidgets> &eventEntries() const { return m_eventEntries; }
    [[nodiscard]] QLabel *noOpinionsLabel() const { return m_noOpinions; }
    [[nodiscard]] QLabel *noEventsLabel() const { return m_noEvents; }
    [[nodiscard]] QLabel *errorLine() const { return m_errorLine; }
    [[nodiscard]] EnterpriseLocalCounselServiceOrderView *orderPanel() const { return m_panel; }
    [[nodiscard]] QPushButton *closeButton() const { return m_close; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void load();
    void render();

    brannoway::EnterpriseLocalCounselEngagement m_engagement;
    EnterpriseGlobalLocalCounselActions m_actions;
    std::vector<brannoway::EnterpriseLocalCounselOpinion> m_opinions;
    std::vector<brannoway::EnterpriseLocalCounselEvent> m_events;
    std::optional<std::string> m_error;
    bool m_shown = false;
    bool m_loaded = false;

    QLabel *m_noOpinions = nullptr;
    QLabel *m_noEvents = nullptr;
    QVBoxLayout *m_opinionsLayout = nullptr;
    QVBoxLayout *m_eventsLayout = nullptr;
    std::vector<F16EntryWidgets> m_opinionEntries;
    std::vector<F16EntryWidgets> m_eventEntries;
    EnterpriseLocalCounselServiceOrderView *m_panel = nullptr;
    QLabel *m_errorLine = nullptr;
    QPushButton *m_close = nullptr;
};

/// The local counsel register of a project: the fixed notice, the permission gate, the request
/// button and spinner, the verified catalogue as cards, the project's engagements with their
/// alarm and "只读意见与事件", and the error line.
///
/// A load reads the profiles, the offerings and the engagements one after another, storing
/// each as it arrives; a failure empties all three and stops, and only the newest load stores
/// anything. A request reloads before its sheet closes; the engagement it returned is not
/// inserted. A register that becomes unreadable stops its load and empties its lists; one that
/// becomes readable while shown loads again.
class EnterpriseGlobalLocalCounselView final : public RegisterPanel
{
    Q_OBJECT

public:
    EnterpriseGlobalLocalCounselView(std::string projectID, bool canRead, bool canWrite,
                                     EnterpriseGlobalLocalCounselActions actions, QWidget *parent = nullptr);

    [[nodiscard]] const std::vector<brannoway::EnterpriseLocalCounselProfile> &profiles() const
    {
        return m_profiles;
    }
    [[nodiscard]] const std::vector<brannoway::EnterpriseLocalCounselServiceOffering> &offerings() const
    {
        return m_offerings;
    }
    [[nodiscard]] const std::vector<brannoway::EnterpriseLocalCounselEngagement> &engagements() const
    {
        return m_engagements;
    }
    [[nodiscard]] QLabel *noticeLabel() const { return m_notice; }
    [[nodiscard]] QPushButton *requestButton() const { return m_request; }
    [[nodiscard]] QScrollArea *catalogueRow() const { return m_catalogue; }
    [[nodiscard]] EnterpriseContentUnavailableView *cataloguePlaceholder() const { return m_noCatalogue; }
    [[nodiscard]] const std::vector<F16EntryWidgets> &offeringCards() const { return m_cards; }
    [[nodiscard]] QLabel *noEngagementsLabel() const { return m_noEngagements; }
    [[nodiscard]] const std::vector<F16EntryWidgets> &engagementRows() const { return m_rows; }
    [[nodiscard]] EnterpriseLocalCounselCreateView *requestSheet() const { return m_requestSheet.view(); }
    [[nodiscard]] EnterpriseLocalCounselDetailView *detailSheet() const { return m_detailSheet.view(); }

protected:
    void stored(int group) override;
    void clearLists() override;
    /// The request button and which of the catalogue, its placeholder and the empty line show.
    void renderOwnFrame() override;

private:
    /// The groups a stored list redraws.
    enum Group : int
    {
        Catalogue,
        Engagements,
    };

    [[nodiscard]] std::vector<RegisterPanelStep> loadSteps();
    void presentRequest();
    void presentDetail(const brannoway::EnterpriseLocalCounselEngagement &engagement);
    void renderCatalogue();
    void renderRows();

    EnterpriseGlobalLocalCounselActions m_actions;
    std::vector<brannoway::EnterpriseLocalCounselProfile> m_profiles;
    std::vector<brannoway::EnterpriseLocalCounselServiceOffering> m_offerings;
    std::vector<brannoway::EnterpriseLocalCounselEngagement> m_engagements;

    QLabel *m_notice = nullptr;
    QWidget *m_content = nullptr;
    QPushButton *m_request = nullptr;
    QScrollArea *m_catalogue = nullptr;
    QHBoxLayout *m_cardsLayout = nullptr;
    EnterpriseContentUnavailableView *m_noCatalogue = nullptr;
    std::vector<F16EntryWidgets> m_cards;
    QLabel *m_noEngagements = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    std::vector<F16EntryWidgets> m_rows;
    /// The request sheet, with the offerings it lists.
    RegisterOpenSheet<std::vector<brannoway::EnterpriseLocalCounselServiceOffering>,
                      EnterpriseLocalCounselCreateView>
        m_requestSheet;
    RegisterOpenSheet<brannoway::EnterpriseLocalCounselEngagement, EnterpriseLocalCounselDetailView>
        m_detailSheet;
};

struct EnterpriseGlobalProjectSheetRow;

/// The register's row of the project sheet, read and written by the company owner alone.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterpriseGlobalLocalCounselRow();

} // namespace calderwick
