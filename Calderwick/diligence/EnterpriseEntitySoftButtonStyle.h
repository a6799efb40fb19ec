#pragma once

#include <QColor>
#include <QProxyStyle>

class QAbstractButton;

namespace calderwick {

/// The quiet secondary buttons of the diligence workbench: the title in semibold subheadline
/// ocean, 12 in from each side, at least 32 high, on ocean at 0.09 (0.18 while pressed) in a
/// rounded rectangle. It has no look of its own for a disabled button and animates nothing.
/// A push-button style over the application's own, so a button keeps its size right whatever
/// its title becomes.
class EnterpriseEntitySoftButtonStyle final : public QProxyStyle
{
    Q_OBJECT

public:
    /// Restyles the button (its font included). The one shared style lives with the application.
    static void apply(QAbstractButton *button);

    /// The face's fill for a pressed or resting button.
    static QColor background(bool pressed);

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                           const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;

private:
    EnterpriseEntitySoftButtonStyle() = default;
};

} // namespace calderwick
