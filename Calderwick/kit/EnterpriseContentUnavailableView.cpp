/*
 * Builds the placeholder panel: a symbol tinted with the palette's secondary text colour, a
 * demi-bold Title3 title and a wrapping Callout description, all centred horizontally in a padded
 * column. Equal stretches above and below keep the group centred vertically at any height. The
 * three parts are made in the member initialisers, so the constructor body only styles and places
 * them. The same title and description also become the widget's accessible name and description.
 */
#include "EnterpriseContentUnavailableView.h"

#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QLabel>
#include <QVBoxLayout>

namespace calderwick {

namespace {

// Pixel size handed to the symbol view for the panel's symbol.
constexpr int kUnavailableSymbolSize = 44;

} // namespace

EnterpriseContentUnavailableView::EnterpriseContentUnavailableView(std::string symbol, const QString &title,
                                                                   const QString &description,
                                                                   QWidget *parent)
    : QWidget(parent)
    , m_symbol(new EnterpriseSymbolView(std::move(symbol), kUnavailableSymbolSize,
                                        enterpriseSecondaryText(palette()), this))
    , m_title(plainLabel(title, enterpriseFont(EnterpriseTextStyle::Title3, QFont::DemiBold), this))
    , m_description(plainLabel(description, enterpriseFont(EnterpriseTextStyle::Callout), this))
{
    // Object names let the labels be found by name, through findChild or a style sheet selector.
    m_title->setObjectName(QStringLiteral("unavailableTitle"));
    m_description->setObjectName(QStringLiteral("unavailableDescription"));
    m_title->setAlignment(Qt::AlignHCenter);
    m_description->setAlignment(Qt::AlignHCenter);
    m_description->setWordWrap(true);
    // The description shares the symbol's secondary colour, while the title keeps the default text
    // colour.
    setTextColor(m_description, enterpriseSecondaryText(palette()));

    // kSpace24 of margin all round and kSpace8 between items; the addSpacing below puts extra room
    // after the symbol only.
    auto *layout = paddedColumn(this, kSpace24, kSpace8);
    // Stretches of equal factor above and below split the spare height evenly, so the content sits
    // in the vertical middle.
    layout->addStretch(1);
    layout->addWidget(m_symbol, 0, Qt::AlignHCenter);
    layout->addSpacing(kSpace8);
    layout->addWidget(m_title);
    layout->addWidget(m_description);
    layout->addStretch(1);
    setAccessibleName(title);
    setAccessibleDescription(description);
}

} // namespace calderwick
