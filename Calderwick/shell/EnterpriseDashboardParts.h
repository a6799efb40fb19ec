#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

#include <vector>

class QPainter;
class QPushButton;

namespace calderwick {

class EnterpriseSyncStatus;

// The pieces of the home page's layout that draw or place themselves.

/// The banner at the top of the home page: title, callout and status line on a deep gradient
/// with a soft glow over its top trailing corner, clipped to the banner's rounded shape, and
/// the page's main action at the trailing end. Text and symbols are white.
class DashboardHeroBanner final : public QWidget
{
    Q_OBJECT

public:
    explicit DashboardHeroBanner(QWidget *parent = nullptr);

    [[nodiscard]] EnterpriseSyncStatus *syncStatus() const { return m_status; }
    [[nodiscard]] QPushButton *newCaseButton() const { return m_newCase; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    EnterpriseSyncStatus *m_status;
    QPushButton *m_newCase;
};

/// The page's content: the banner, the figures in as many columns as fit, and the two cards,
/// side by side when both fit at their preferred widths, stacked otherwise. It places its
/// children itself so that the gaps between the visible bodies of the cards are exact (the
/// card widgets reach beyond their bodies for their shadows), and its height follows its width.
class DashboardCanvas final : public QWidget
{
    Q_OBJECT

public:
    DashboardCanvas(DashboardHeroBanner *hero, QWidget *firstCard, QWidget *secondCard,
                    QWidget *parent = nullptr);

    /// The figures, in order; the canvas takes them as children.
    void setTiles(std::vector<QWidget *> tiles);
    /// Moves the whole content down by `rise` pixels (the appear animation).
    void setRise(qreal rise);
    /// Tells the canvas that the preferred sizes of its children changed.
    void contentChanged();

    /// The arrangement in force.
    [[nodiscard]] bool cardsSideBySide() const { return m_sideBySide; }
    [[nodiscard]] int tileColumns() const { return m_columns; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Placement
    {
        QRect hero;
        std::vector<QRect> tiles;
        QRect first;
        QRect second;
        bool sideBySide = false;
        int columns = 1;
        int height = 0;
    };
    [[nodiscard]] Placement place(int width) const;
    [[nodiscard]] int placeTiles(Placement &placement, int top, int contentWidth) const;
    [[nodiscard]] int placeCards(Placement &placement, int top, int contentWidth) const;
    void arrange();

    DashboardHeroBanner *m_hero;
    QWidget *m_first;
    QWidget *m_second;
    std::vector<QWidget *> m_tiles;
    qreal m_rise = 0;
    bool m_sideBySide = false;
    int m_columns = 1;
};

} // namespace calderwick
