/*
 * Builds a card whose layout margins add the shadow room to the padding, so the caller's content
 * sits inside a body painted smaller than the widget. The constructor stacks a header (badge,
 * title, optional subtitle) above the content. paintEvent draws the soft shadow into the reserved
 * margins, then the body and its border. shadowRoom is the single source of that margin for both
 * layout and painting.
 */
#include "EnterpriseSurfaceCard.h"

#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePainting.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace calderwick {

namespace {

constexpr qreal kSurfaceCornerRadius = 18;
constexpr qreal kSurfaceShadowBlur = 14;
// The blur and the downward offset feed both shadowMargins and paintSoftShadow, so the reserved
// room matches the shadow that is painted.
constexpr QPointF kSurfaceShadowOffset{0, 5};

/// The accent badge of the header, 28 by 28.
class HeaderBadge : public QWidget
{
public:
    HeaderBadge(std::string symbol, QWidget *parent)
        : QWidget(parent)
        , m_symbol(std::move(symbol))
    {
        setFixedSize(28, 28);
    }

protected:
    void paintEvent(QPaintEvent * /*event*/) override
    {
        QPainter painter(this);
        // Accent tint at 10% fill, corner radius 8 and a 15-pixel symbol, centred on the 28-pixel
        // square.
        paintSymbolBadge(painter, rect(), {m_symbol, EnterprisePalette::accent(), 0.1, 8, 15});
    }

private:
    std::string m_symbol;
};

} // namespace

EnterpriseSurfaceCard::EnterpriseSurfaceCard(const QString &title, std::string symbol,
                                             const std::optional<QString> &subtitle, QWidget *content,
                                             QWidget *parent)
    : QWidget(parent)
    , m_content(content)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(
        plainLabel(title, enterpriseFont(EnterpriseTextStyle::Headline, QFont::DemiBold), this));
    // Only a given subtitle gets a label; otherwise m_subtitle stays null.
    if (subtitle) {
        m_subtitle = plainLabel(*subtitle, enterpriseFont(EnterpriseTextStyle::Caption), this);
        setTextColor(m_subtitle, enterpriseSecondaryText(palette()));
        titles->addWidget(m_subtitle);
    }
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    // Top alignment keeps the badge beside the title when a subtitle makes the titles taller.
    header->addWidget(new HeaderBadge(std::move(symbol), this), 0, Qt::AlignTop);
    header->addLayout(titles);
    header->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    // Shadow room plus kSpace18 on every side keeps the content inside the painted body with its
    // padding.
    layout->setContentsMargins(shadowRoom() + QMargins(kSpace18, kSpace18, kSpace18, kSpace18));
    layout->setSpacing(16);
    layout->addLayout(header);
    // Reparenting makes the card own the content, whatever parent it had before.
    content->setParent(this);
    // With stretch 1 and top alignment, the content stays at the top when the card is given extra
    // height.
    layout->addWidget(content, 1, Qt::AlignTop);
}

QMargins EnterpriseSurfaceCard::shadowRoom()
{
    return shadowMargins(kSurfaceShadowBlur, kSurfaceShadowOffset);
}

void EnterpriseSurfaceCard::paintEvent(QPaintEvent * /*event*/)
{
    // The widget rect minus the shadow room, the same area the layout margins leave for content.
    const QRectF body = QRectF(rect()).marginsRemoved(QMarginsF(shadowRoom()));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSoftShadow(painter, body, kSurfaceCornerRadius, EnterprisePalette::withOpacity(Qt::black, 0.045),
                    kSurfaceShadowBlur, kSurfaceShadowOffset);
    painter.setBrush(enterpriseWindowBackground(palette()));
    painter.setPen(QPen(EnterprisePalette::withOpacity(EnterprisePalette::separator(), 0.55), 1));
    // The half-pixel inset puts the 1-pixel border on whole pixels just inside the body.
    painter.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), kSurfaceCornerRadius, kSurfaceCornerRadius);
}

} // namespace calderwick
