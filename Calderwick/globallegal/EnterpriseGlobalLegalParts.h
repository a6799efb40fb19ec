#pragma once

// The blocks of the global legal centre page that draw its state: the figure cards, the
// tiles of the jurisdiction packs and a project's row.

#include "Calderwick/globallegal/EnterpriseGlobalLegalLogic.h"
#include "Calderwick/kit/EnterpriseLegalIDECapabilityEntry.h"

#include <QAbstractButton>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QGridLayout;
class QLabel;

namespace calderwick {

/// One figure: its title, the value followed by its unit, and a line of at most two lines
/// below; while redacted, bars stand where the texts would be.
class EnterpriseGlobalLegalFigureCard final : public QWidget
{
    Q_OBJECT

public:
    explicit EnterpriseGlobalLegalFigureCard(QWidget *parent = nullptr);

    void setFigure(const EnterpriseGlobalLegalFigure &figure, bool redacted);
    [[nodiscard]] const EnterpriseGlobalLegalFigure &figure() const { return m_figure; }
    [[nodiscard]] bool isRedacted() const { return m_redacted; }
    /// The value as drawn: decimal digits and the unit, no space between.
    [[nodiscard]] QString valueText() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    EnterpriseGlobalLegalFigure m_figure;
    bool m_redacted = false;
};

/// The four figure cards in as many columns of at least 155 as the width holds, 12 apart.
class EnterpriseGlobalLegalFigureGrid final : public QWidget
{
    Q_OBJECT

public:
    explicit EnterpriseGlobalLegalFigureGrid(QWidget *parent = nullptr);

    void setFigures(const std::array<EnterpriseGlobalLegalFigure, 4> &figures, bool redacted);
    [[nodiscard]] const std::array<EnterpriseGlobalLegalFigureCard *, 4> &cards() const { return m_cards; }
    [[nodiscard]] int columnCount() const { return m_columns; }
    static int columnsFor(int width);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(int columns);

    std::array<EnterpriseGlobalLegalFigureCard *, 4> m_cards{};
    QGridLayout *m_grid;
    int m_columns = 0;
};

/// The jurisdiction packs as tiles in as many columns of at least 240 as the width holds, 10
/// apart. Up to a thousand packs: a tile is drawn only where it is exposed, and nothing is
/// built per pack.
class EnterpriseJurisdictionTileGrid final : public QWidget
{
    Q_OBJECT

public:
    explicit EnterpriseJurisdictionTileGrid(QWidget *parent = nullptr);

    void setPacks(std::vector<brannoway::EnterpriseGlobalJurisdiction> packs);
    [[nodiscard]] std::size_t packCount() const { return m_packs.size(); }
    [[nodiscard]] const brannoway::EnterpriseGlobalJurisdiction &pack(std::size_t index) const
    {
        return m_packs.at(index);
    }
    [[nodiscard]] int columnCount() const { return columnsFor(width()); }
    static int columnsFor(int width);
    [[nodiscard]] QRect tileRect(std::size_t index) const;
    /// How many tiles the last paint drew.
    [[nodiscard]] std::size_t lastPaintedCount() const { return m_lastPainted; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] int tileHeight() const;
    void fitHeight();
    void paintTile(QPainter &painter, const QRect &tile,
                   const brannoway::EnterpriseGlobalJurisdiction &pack) const;

    std::vector<brannoway::EnterpriseGlobalJurisdiction> m_packs;
    std::size_t m_lastPainted = 0;
};

/// A project's row: the button that opens the project (the globe, the title over the line of
/// number, targets and status, the chevron) and the legal IDE entry on the project.
class EnterpriseGlobalProjectRow final : public QWidget
{
    Q_OBJECT

public:
    EnterpriseGlobalProjectRow(const brannoway::EnterpriseOutboundProject &project,
                               const EnterpriseLegalIDEOpening &openLegalIDE, std::function<void()> open,
                               QWidget *parent = nullptr);

    [[nodiscard]] QAbstractButton *openButton() const { return m_open; }
    [[nodiscard]] QLabel *titleLabel() const { return m_title; }
    [[nodiscard]] QLabel *subtitleLabel() const { return m_subtitle; }
    [[nodiscard]] EnterpriseLegalIDECapabilityEntry *legalIDEEntry() const { return m_entry; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QAbstractButton *m_open;
    QLabel *m_title;
    QLabel *m_subtitle;
    EnterpriseLegalIDECapabilityEntry *m_entry;
};

} // namespace calderwick
