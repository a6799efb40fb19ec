/*
 * Draws the self-painted pieces of the sign-in screen. LoginCard keeps its shadowed, translucent
 * body in a pixmap that paintEvent redraws only when the widget's size or device pixel ratio
 * changes or a palette change has dropped it; its width, margins and covered area all allow for
 * the same shadow room. LoginPill, SymbolLine and CodeCell paint a rounded fill and leave the text
 * to labels. ProvisioningURIBox and RecoveryCodeGrid are scroll areas with transparent viewports,
 * the grid rebuilding its CodeCell children whenever a different list of codes is set.
 */
#include "LoginCardParts.h"

#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePainting.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

namespace calderwick {

namespace {

// Every card geometry and paint call reads these same values, so the shadow room, the covered area
// and the drawn body stay in step.
constexpr qreal kCardRadius = 20;
constexpr qreal kCardShadowBlur = 28;
constexpr QPointF kCardShadowOffset{0, 14};

QFont captionMonospaced()
{
    return enterpriseMonospacedFont(EnterpriseTextStyle::Caption);
}

/// A selectable code or identifier on the quaternary fill.
class CodeCell : public QLabel
{
public:
    CodeCell(const QString &text, qreal radius, QWidget *parent)
        : QLabel(text, parent)
        , m_radius(radius)
    {
        // Plain text keeps a code from being read as rich text; mouse and keyboard selection let
        // the user copy it.
        setTextFormat(Qt::PlainText);
        setFont(captionMonospaced());
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setAlignment(Qt::AlignCenter);
        setMargin(7);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(EnterprisePalette::withOpacity(enterpriseQuaternaryFill(palette()), 0.3));
        painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
        // The painter is ended before QLabel paints the text, which opens its own painter on the
        // same widget.
        painter.end();
        QLabel::paintEvent(event);
    }

private:
    qreal m_radius;
};

} // namespace

LoginCard::LoginCard(int bodyWidth, QWidget *parent)
    : QWidget(parent)
{
    const QMargins room = shadowMargins(kCardShadowBlur, kCardShadowOffset);
    // Only the width is fixed: the body plus the shadow room on the left and right; the height is
    // left to the layout.
    setFixedWidth(bodyWidth + room.left() + room.right());
}

QMargins LoginCard::contentMargins() const
{
    // The shadow room plus kSpace32 on each side, so the content sits inside the drawn body.
    return shadowMargins(kCardShadowBlur, kCardShadowOffset) +
           QMargins(kSpace32, kSpace32, kSpace32, kSpace32);
}

QRegion LoginCard::coveredArea() const
{
    const QRect body = rect().marginsRemoved(shadowMargins(kCardShadowBlur, kCardShadowOffset));
    const int corner = static_cast<int>(kCardRadius);
    // The union of the body narrowed by the corner radius left and right and the body narrowed by
    // it top and bottom, which leaves out the four corner squares; a 400 × 300 body with radius 20
    // gives 360 × 300 and 400 × 260.
    return QRegion(body.adjusted(corner, 0, -corner, 0)) + QRegion(body.adjusted(0, corner, 0, -corner));
}

void LoginCard::paintEvent(QPaintEvent * /*event*/)
{
    const qreal ratio = devicePixelRatioF();
    // Re-renders when the pixmap's pixel size or ratio no longer matches; the null pixmap left by
    // a palette change fails the size test for any non-empty widget.
    if (m_surface.size() != size() * ratio || m_surface.devicePixelRatio() != ratio)
        renderSurface(ratio);
    QPainter(this).drawPixmap(0, 0, m_surface);
}

void LoginCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        m_surface = QPixmap();
}

void LoginCard::renderSurface(qreal ratio)
{
    // The pixmap is sized in device pixels, size × ratio, and carries the ratio, so drawing it at
    // (0, 0) maps back to widget pixels.
    m_surface = QPixmap(size() * ratio);
    m_surface.setDevicePixelRatio(ratio);
    m_surface.fill(Qt::transparent);
    const QRectF body =
        QRectF(rect()).marginsRemoved(QMarginsF(shadowMargins(kCardShadowBlur, kCardShadowOffset)));
    QPainter painter(&m_surface);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSoftShadow(painter, body, kCardRadius, EnterprisePalette::withOpacity(Qt::black, 0.22),
                    kCardShadowBlur, kCardShadowOffset);
    // The desktop offers no translucent material: the window colour, slightly see-through.
    painter.setBrush(EnterprisePalette::withOpacity(enterpriseWindowBackground(palette()), 0.9));
    painter.setPen(QPen(EnterprisePalette::withOpacity(Qt::white, 0.26), 1));
    // The rectangle is inset by half a pixel so the one-pixel edge lies on whole pixels rather
    // than blurring across two.
    painter.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
}

LoginPill::LoginPill(std::string symbol, const QString &title, QWidget *parent)
    : QWidget(parent)
{
    const QFont font = enterpriseFont(EnterpriseTextStyle::Caption, QFont::Medium);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(11, 7, 11, 7);
    layout->setSpacing(5);
    layout->addWidget(new EnterpriseSymbolView(std::move(symbol), 11, Qt::white, this));
    QLabel *label = plainLabel(title, font, this);
    setTextColor(label, Qt::white);
    layout->addWidget(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(title);
}

void LoginPill::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(EnterprisePalette::withOpacity(Qt::white, 0.13));
    // A radius of half the height turns both ends into semicircles.
    const qreal radius = height() / 2.0;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

SymbolLine::SymbolLine(std::string symbol, const QColor &color, const QFont &font, QWidget *parent)
    : QFrame(parent)
    , m_label(plainLabel(QString(), font, this))
{
    m_label->setWordWrap(true);
    setTextColor(m_label, color);
    auto *layout = flushRow(this, 6);
    // The symbol is two pixels above the font's pixel size and aligned to the top, so it stays
    // beside the first line when the text wraps.
    layout->addWidget(new EnterpriseSymbolView(std::move(symbol), font.pixelSize() + 2, color, this), 0,
                      Qt::AlignTop);
    layout->addWidget(m_label, 1);
}

void SymbolLine::setText(const QString &text)
{
    m_label->setText(text);
}

QString SymbolLine::text() const
{
    return m_label->text();
}

void SymbolLine::setBackground(const QColor &color, qreal cornerRadius, int inset)
{
    m_background = color;
    m_cornerRadius = cornerRadius;
    // The inset becomes the layout's margins, giving the text room inside the tinted background.
    layout()->setContentsMargins(inset, inset, inset, inset);
}

void SymbolLine::paintEvent(QPaintEvent * /*event*/)
{
    // With the default transparent background nothing is painted at all.
    if (m_background.alpha() == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_background);
    painter.drawRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
}

ProvisioningURIBox::ProvisioningURIBox(QWidget *parent)
    : QScrollArea(parent)
    , m_label(plainLabel(QString(), captionMonospaced(), nullptr))
{
    m_label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_label->setContentsMargins(8, 8, 8, 8);
    setWidget(m_label);
    m_label->setAutoFillBackground(false);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // The URI stays on one line and scrolls sideways; with the vertical bar off, the height is
    // fixed at 56.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFixedHeight(56);
    viewport()->setAutoFillBackground(false);
}

void ProvisioningURIBox::setURI(const QString &uri)
{
    m_label->setText(uri);
}

QString ProvisioningURIBox::uri() const
{
    return m_label->text();
}

void ProvisioningURIBox::paintEvent(QPaintEvent *event)
{
    // A scroll area's paintEvent serves its viewport, so the rounded fill is drawn on the viewport
    // before the base class paints.
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(EnterprisePalette::withOpacity(enterpriseQuaternaryFill(palette()), 0.3));
    painter.drawRoundedRect(QRectF(viewport()->rect()), 8, 8);
    painter.end();
    QScrollArea::paintEvent(event);
}

RecoveryCodeGrid::RecoveryCodeGrid(QWidget *parent)
    : QScrollArea(parent)
    , m_grid(new QGridLayout)
{
    auto *content = new QWidget;
    content->setLayout(m_grid);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setVerticalSpacing(8);
    m_grid->setHorizontalSpacing(8);
    m_grid->setColumnStretch(0, 1);
    m_grid->setColumnStretch(1, 1);
    setWidget(content);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMaximumHeight(190);
    // A transparent viewport and content let the background behind the grid show around the cells.
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
}

void RecoveryCodeGrid::setCodes(const std::vector<std::string> &codes)
{
    // An unchanged list keeps the existing cells, and any text selected in them, as they are.
    if (codes == m_codes)
        return;
    m_codes = codes;
    // Each layout item is taken out and its widget deleted, so no old cell lingers beneath the new
    // ones.
    while (QLayoutItem *item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (std::size_t index = 0; index < codes.size(); ++index) {
        auto *cell = new CodeCell(QString::fromStdString(codes[index]), 7, widget());
        // Codes fill the rows left to right: index 5 goes to row 2, column 1, and seven codes take
        // four rows.
        m_grid->addWidget(cell, static_cast<int>(index / 2), static_cast<int>(index % 2));
        // Cells added under a content widget that is already visible are not shown on their own,
        // hence the explicit show.
        cell->show();
    }
    // The area is as tall as the codes need, up to 190 pixels, beyond which it scrolls.
    setFixedHeight(std::min(190, widget()->sizeHint().height()));
}

std::vector<QLabel *> RecoveryCodeGrid::codeLabels() const
{
    std::vector<QLabel *> labels;
    for (int index = 0; index < m_grid->count(); ++index)
        labels.push_back(qobject_cast<QLabel *>(m_grid->itemAt(index)->widget()));
    return labels;
}

} // namespace calderwick
