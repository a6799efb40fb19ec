#pragma once

#include <QColor>
#include <QFrame>
#include <QPixmap>
#include <QRegion>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

class QGridLayout;
class QLabel;

namespace calderwick {

class EnterpriseSymbolView;

// The pieces of the sign-in screen's layout that draw themselves.

/// The sign-in card: a translucent rounded panel with a fine white edge and a deep shadow. Its
/// body is `bodyWidth` wide; the widget adds room for the shadow.
class LoginCard final : public QWidget
{
    Q_OBJECT

public:
    LoginCard(int bodyWidth, QWidget *parent = nullptr);
    /// The margins between the widget's edge and the card's content.
    [[nodiscard]] QMargins contentMargins() const;
    /// The part of the widget that the card's body covers all but faintly (its rounded corners
    /// left out), in the widget's coordinates.
    [[nodiscard]] QRegion coveredArea() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    /// The shadow's many layers are drawn once per size and palette: the background moving
    /// behind the card repaints the card's edges often.
    void renderSurface(qreal ratio);

    QPixmap m_surface;
};

/// A short fact on a white capsule: a symbol and a title, read as one element.
class LoginPill final : public QWidget
{
    Q_OBJECT

public:
    LoginPill(std::string symbol, const QString &title, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

/// A symbol beside a line of text in one colour (the step notices and the error line).
class SymbolLine final : public QFrame
{
    Q_OBJECT

public:
    SymbolLine(std::string symbol, const QColor &color, const QFont &font, QWidget *parent = nullptr);
    void setText(const QString &text);
    [[nodiscard]] QString text() const;
    /// Draws a tinted rounded background behind the line.
    void setBackground(const QColor &color, qreal cornerRadius, int inset);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label;
    QColor m_background = Qt::transparent;
    qreal m_cornerRadius = 0;
};

/// The provisioning URI on one selectable line, scrolling sideways.
class ProvisioningURIBox final : public QScrollArea
{
    Q_OBJECT

public:
    explicit ProvisioningURIBox(QWidget *parent = nullptr);
    void setURI(const QString &uri);
    [[nodiscard]] QString uri() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label;
};

/// The recovery codes in two columns, selectable, scrolling past 190 pixels.
class RecoveryCodeGrid final : public QScrollArea
{
    Q_OBJECT

public:
    explicit RecoveryCodeGrid(QWidget *parent = nullptr);
    void setCodes(const std::vector<std::string> &codes);
    [[nodiscard]] const std::vector<std::string> &codes() const { return m_codes; }
    /// The label of each code, in the order given.
    [[nodiscard]] std::vector<QLabel *> codeLabels() const;
    [[nodiscard]] QGridLayout *grid() const { return m_grid; }

private:
    std::vector<std::string> m_codes;
    QGridLayout *m_grid;
};

} // namespace calderwick
