#pragma once

#include "Calderwick/globallegal/localcounsel/EnterpriseGlobalLocalCounselActions.h"
#include "Calderwick/globallegal/localcounsel/EnterpriseLocalCounselOrderSheets.h"
#include "Calderwick/registers/GenerationLoader.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QShowEvent;
class QVBoxLayout;

namespace calderwick {

class EnterpriseProgressIndicator;

/// The section "F16 v2 · 商业服务订单" of an engagement: its order found again by the
/// engagement's id each time the panel is shown, the order's milestones and events, and the
/// two writes (create the order, review a milestone) through their sheets.
///
/// Recoveries and reloads are numbered: only the newest sets the order, the events, the
/// spinner and the error, and a recovery is not started while one of them runs. A write that
/// returned closes its sheet and shows the order it returned; the events are then asked for
/// again, and their failure shows here, not in the closed sheet.
class EnterpriseLocalCounselServiceOrderView final : public QWidget
{
    Q_OBJECT

public:
    /// One milestone's card; the review buttons exist only where the milestone offers them.
    struct MilestoneCard
    {
        QWidget *widget = nullptr;
        QLabel *title = nullptr;
        QLabel *amounts = nullptr;
        /// "验收", "退回", "争议", or empty.
        std::vector<QPushButton *> reviewButtons;
    };

    EnterpriseLocalCounselServiceOrderView(brannoway::EnterpriseLocalCounselEngagement engagement,
                                           bool canWrite, EnterpriseGlobalLocalCounselActions actions,
                                           QWidget *parent = nullptr);

    void recover();
    void reload(const std::string &orderID);
    void loadEvents(const std::string &orderID);

    [[nodiscard]] const std::optional<brannoway::EnterpriseLocalCounselServiceOrder> &order() const
    {
        return m_order;
    }
    [[nodiscard]] const std::vector<brannoway::EnterpriseLocalCounselOrderEvent> &events() const
    {
        return m_events;
    }
    [[nodiscard]] bool isLoading() const { return m_loader.isRunning(); }
    [[nodiscard]] const std::optional<std::string> &error() const { return m_error; }
    [[nodiscard]] QPushButton *recoverButton() const { return m_recover; }
    [[nodiscard]] QPushButton *reloadButton() const { return m_reload; }
    [[nodiscard]] QPushButton *eventsButton() const { return m_eventsButton; }
    [[nodiscard]] QPushButton *createButton() const { return m_create; }
    [[nodiscard]] QLabel *hintLabel() const { return m_hint; }
    [[nodiscard]] QLabel *headlineLabel() const { return m_headline; }
    [[nodiscard]] QLabel *amountsLabel() const { return m_amounts; }
    [[nodiscard]] const std::vector<MilestoneCard> &milestoneCards() const { return m_cards; }
    [[nodiscard]] const std::vector<QLabel *> &eventLines() const { return m_eventLines; }
    [[nodiscard]] QLabel *errorLine() const { return m_errorLine; }
    [[nodiscard]] EnterpriseProgressIndicator *spinner() const { return m_spinner; }
    [[nodiscard]] EnterpriseLocalCounselOrderCreateSheet *createSheet() const { return m_createSheet; }
    [[nodiscard]] EnterpriseLocalCounselOrderReviewSheet *reviewSheet() const { return m_reviewSheet; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void presentCreate();
    void presentReview(const brannoway::EnterpriseLocalCounselServiceMilestone &milestone,
                       brannoway::EnterpriseLocalCounselReviewDecision decision);
    /// Runs a write that returns the order: `finished` gets its failure, or null before the
    /// returned order is shown.
    void write(std::function<brannoway::EnterpriseLocalCounselServiceOrder(std::stop_token)> work,
               std::function<void(std::exception_ptr)> finished);
    /// Shows the order a write returned and asks for its events again.
    void written(brannoway::EnterpriseLocalCounselServiceOrder order);
    void render();
    void renderOrder();

    brannoway::EnterpriseLocalCounselEngagement m_engagement;
    bool m_canWrite;
    EnterpriseGlobalLocalCounselActions m_actions;
    std::optional<brannoway::EnterpriseLocalCounselServiceOrder> m_order;
    std::vector<brannoway::EnterpriseLocalCounselOrderEvent> m_events;
    std::optional<std::string> m_error;
    GenerationLoader m_loader;
    GenerationLoader m_eventLoader;
    bool m_shown = false;

    QPushButton *m_recover = nullptr;
    QPushButton *m_reload = nullptr;
    QPushButton *m_eventsButton = nullptr;
    EnterpriseProgressIndicator *m_spinner = nullptr;
    QWidget *m_noOrder = nullptr;
    QLabel *m_hint = nullptr;
    QPushButton *m_create = nullptr;
    QWidget *m_orderBox = nullptr;
    QLabel *m_headline = nullptr;
    QLabel *m_amounts = nullptr;
    QVBoxLayout *m_cardsLayout = nullptr;
    std::vector<MilestoneCard> m_cards;
    QVBoxLayout *m_eventsLayout = nullptr;
    std::vector<QLabel *> m_eventLines;
    QLabel *m_errorLine = nullptr;
    QPointer<EnterpriseLocalCounselOrderCreateSheet> m_createSheet;
    QPointer<EnterpriseLocalCounselOrderReviewSheet> m_reviewSheet;
};

} // namespace calderwick
