#pragma once

#include "Brannoway/diligence/EnterpriseEntityDiligenceOperations.h"
#include "Brannoway/diligence/EnterpriseEntityDiligenceRecords.h"
#include "Calderwick/diligence/EnterpriseEntityDiligenceLogic.h"
#include "Calderwick/diligence/EnterpriseEntityDiligenceSheet.h"

#include <QWidget>

#include <cstddef>
#include <functional>
#include <vector>

class QGridLayout;
class QScrollArea;

namespace calderwick {

class EnterpriseEntityCard;

/// Opens the command sheet for a record's action.
using DiligencePresentSheet = std::function<void(EnterpriseEntityDiligenceSheet)>;

/// The body of one tab of the workbench for the selected subject and its detail as loaded:
/// the overview figures, a list of record cards, or the event timeline; a list without records
/// shows its own empty state in place of the cards. `scroll` is the area the body scrolls in
/// (the timeline builds its rows as they come into it).
[[nodiscard]] QWidget *
makeDiligenceTabBody(EnterpriseEntityDiligenceTab tab,
                     const brannoway::EnterpriseEntityDiligenceSubject &subject,
                     const brannoway::diligence::EnterpriseEntityDiligenceDetail &detail,
                     const DiligencePresentSheet &present, QScrollArea *scroll, QWidget *parent);

/// The overview's figure cards in as many columns of at least 180 as the width holds.
class EnterpriseEntityFigureGrid final : public QWidget
{
    Q_OBJECT

public:
    EnterpriseEntityFigureGrid(const std::array<DiligenceFigure, 4> &figures, QWidget *parent = nullptr);

    [[nodiscard]] const std::vector<EnterpriseEntityCard *> &cards() const { return m_cards; }
    [[nodiscard]] int columnCount() const { return m_columns; }
    /// The columns of at least 180, 14 apart, that `width` holds; at least one.
    static int columnsFor(int width);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(int columns);

    std::vector<EnterpriseEntityCard *> m_cards;
    QGridLayout *m_grid;
    int m_columns = 0;
};

/// The audit events as a timeline. The list has no bound, so a row is built only once it
/// scrolls into view (or near it); rows of equal height keep the places of the others known.
class EnterpriseEntityEventTimeline final : public QWidget
{
    Q_OBJECT

public:
    EnterpriseEntityEventTimeline(std::vector<brannoway::EnterpriseEntityDiligenceEvent> events,
                                  QScrollArea *scroll, QWidget *parent = nullptr);

    [[nodiscard]] std::size_t eventCount() const { return m_events.size(); }
    /// How many rows exist so far.
    [[nodiscard]] std::size_t builtRowCount() const;
    /// The row of the event at `index`, or null while it has not been built.
    [[nodiscard]] QWidget *row(std::size_t index) const { return m_rows.at(index); }
    static int rowHeight();

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    /// Builds the rows that stand in the scroll area's view, and a few around it.
    void buildVisibleRows();

    std::vector<brannoway::EnterpriseEntityDiligenceEvent> m_events;
    std::vector<QWidget *> m_rows;
    QScrollArea *m_scroll;
};

} // namespace calderwick
