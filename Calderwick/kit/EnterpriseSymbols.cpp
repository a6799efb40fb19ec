/*
 * Maps symbol names to bundled SVG resources through a fixed table and renders them as
 * single-colour pixmaps. Each rendering is cached in QPixmapCache under a key of name, colour and
 * device pixel size. pixmap is where the rendering happens: icon, EnterpriseSymbolView and
 * paintSymbolBadge all call it. A name missing from the table yields a null pixmap and is recorded
 * once in a process-wide list. Lookup scans the table linearly, so several names can share one
 * drawing file.
 */
#include "EnterpriseSymbols.h"

#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <algorithm>
#include <array>
#include <cmath>

namespace calderwick {

namespace {

// A symbol name and the file name it resolves to under the :/symbols/ resource prefix.
struct CatalogueEntry
{
    std::string_view symbol;
    std::string_view file;
};

// Symbol names follow the names the screens were designed with; each points at the closest
// drawing of the bundled set (see symbols/README.md for where the drawings come from).
constexpr auto kCatalogue = std::to_array<CatalogueEntry>({
    {"airplane.departure", "airplane-departure.svg"},
    {"arrow.down.circle", "folder-download-symbolic.svg"},
    {"arrow.clockwise", "view-refresh-symbolic.svg"},
    {"arrow.triangle.2.circlepath", "emblem-synchronizing-symbolic.svg"},
    {"arrow.up.doc", "doc-arrow-up.svg"},
    {"arrow.up.right", "arrow-up-right.svg"},
    {"banknote", "creditcard.svg"},
    {"bell.badge", "preferences-system-notifications-symbolic.svg"},
    {"bolt.fill", "bolt.svg"},
    {"books.vertical", "accessories-dictionary-symbolic.svg"},
    {"briefcase", "briefcase.svg"},
    {"briefcase.fill", "briefcase-filled.svg"},
    {"building.2", "building.svg"},
    {"building.2.badge.plus", "building-badge-plus.svg"},
    {"building.2.crop.circle", "building-circle-filled.svg"},
    {"building.2.crop.circle.badge.checkmark", "application-certificate-symbolic.svg"},
    {"building.2.crop.circle.fill", "building-circle-filled.svg"},
    {"building.columns", "building-columns.svg"},
    {"calendar.badge.exclamationmark", "x-office-calendar-symbolic.svg"},
    {"checklist", "checklist.svg"},
    {"checkmark.circle.fill", "emblem-default-symbolic.svg"},
    {"checkmark.seal", "application-certificate-symbolic.svg"},
    {"checkmark.shield", "shield-checkmark.svg"},
    {"checkmark.shield.fill", "shield-checkmark.svg"},
    {"chevron.right", "go-next-symbolic.svg"},
    {"clock", "preferences-system-time-symbolic.svg"},
    {"clock.badge.questionmark", "clock-question.svg"},
    {"creditcard", "creditcard.svg"},
    {"cursorarrow.click", "input-mouse-symbolic.svg"},
    {"desktopcomputer", "computer-symbolic.svg"},
    {"desktopcomputer.and.macbook", "computer-symbolic.svg"},
    {"doc.badge.plus", "doc-badge-plus.svg"},
    {"doc.fill", "doc-filled.svg"},
    {"doc.on.doc", "x-office-document-symbolic.svg"},
    {"doc.text", "x-office-document-symbolic.svg"},
    {"doc.text.magnifyingglass", "edit-find-symbolic.svg"},
    {"dot.radiowaves.left.and.right", "network-wireless-symbolic.svg"},
    {"ellipsis.circle", "ellipsis-circle.svg"},
    {"exclamationmark.link", "link-exclamation.svg"},
    {"exclamationmark.octagon.fill", "octagon-exclamation.svg"},
    {"exclamationmark.shield", "shield-exclamation.svg"},
    {"exclamationmark.shield.fill", "shield-exclamation.svg"},
    {"exclamationmark.triangle.fill", "dialog-warning-symbolic.svg"},
    {"eye.trianglebadge.exclamationmark", "view-reveal-symbolic.svg"},
    {"folder", "folder-symbolic.svg"},
    {"globe", "globe.svg"},
    {"globe.asia.australia", "globe.svg"},
    {"globe.asia.australia.fill", "globe.svg"},
    {"key", "dialog-password-symbolic.svg"},
    {"key.horizontal", "dialog-password-symbolic.svg"},
    {"leaf", "leaf.svg"},
    {"link", "link.svg"},
    {"list.bullet.rectangle", "view-list-bullet-symbolic.svg"},
    {"lock.doc", "lock-doc.svg"},
    {"lock.fill", "system-lock-screen-symbolic.svg"},
    {"lock.shield", "security-high-symbolic.svg"},
    {"lock.shield.fill", "security-high-symbolic.svg"},
    {"lock.trianglebadge.exclamationmark", "system-lock-screen-symbolic.svg"},
    {"map", "map.svg"},
    {"number", "input-dialpad-symbolic.svg"},
    {"person", "avatar-default-symbolic.svg"},
    {"person.2", "system-users-symbolic.svg"},
    {"person.2.badge.gearshape", "system-users-symbolic.svg"},
    {"person.badge.key", "dialog-password-symbolic.svg"},
    {"person.badge.plus", "contact-new-symbolic.svg"},
    {"person.crop.circle", "avatar-default-symbolic.svg"},
    {"person.crop.circle.badge.checkmark", "avatar-default-symbolic.svg"},
    {"person.crop.circle.badge.exclamationmark", "avatar-default-symbolic.svg"},
    {"person.crop.circle.badge.questionmark", "avatar-default-symbolic.svg"},
    {"person.text.rectangle", "person-text-rectangle.svg"},
    {"plus", "list-add-symbolic.svg"},
    {"point.3.connected.trianglepath.dotted", "emblem-shared-symbolic.svg"},
    {"rectangle.portrait.and.arrow.right", "system-log-out-symbolic.svg"},
    {"shield.lefthalf.filled", "shield-lefthalf.svg"},
    {"shippingbox", "shippingbox-arrow.svg"},
    {"shippingbox.and.arrow.backward", "shippingbox-arrow.svg"},
    {"signature", "document-edit-symbolic.svg"},
    {"square.and.pencil", "document-edit-symbolic.svg"},
    {"square.grid.2x2", "view-grid-symbolic.svg"},
    {"text.bubble", "text-bubble.svg"},
    {"text.bubble.fill", "user-available-symbolic.svg"},
    {"tray", "folder-symbolic.svg"},
    {"xmark", "window-close-symbolic.svg"},
});

// A function-local static, built on first use. It has no locking, so callers stay on the GUI
// thread as the header requires.
std::vector<std::string> &unresolved()
{
    static std::vector<std::string> names;
    return names;
}

QString cacheKey(std::string_view symbol, const QColor &color, int pixels)
{
    // The colour goes in as its ARGB value in hex, padded to width 8, so colours differing only in
    // alpha are cached apart. pixels is the device size, so a 14-point symbol at ratio 2 is keyed
    // with 28.
    return QStringLiteral("enterprise-symbol:%1:%2:%3")
        .arg(QString::fromUtf8(symbol.data(), static_cast<qsizetype>(symbol.size())))
        .arg(color.rgba(), 8, 16)
        .arg(pixels);
}

QPixmap render(const QString &path, const QColor &color, int pixels)
{
    QSvgRenderer renderer(path);
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Fits the drawing's default size into the square keeping its aspect ratio, then centres it.
    // At 32 pixels, a 24 by 16 drawing becomes 32 by 21.33 and is offset 5.33 pixels down.
    QSizeF drawn = renderer.defaultSize().scaled(pixels, pixels, Qt::KeepAspectRatio);
    renderer.render(&painter,
                    QRectF(QPointF((pixels - drawn.width()) / 2, (pixels - drawn.height()) / 2), drawn));
    // The drawings are monochrome: keep their coverage, replace their colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    return pixmap;
}

} // namespace

std::optional<QString> EnterpriseSymbols::resourcePath(std::string_view symbol)
{
    // Linear search: the first entry with the name wins.
    const auto *entry =
        std::find_if(kCatalogue.begin(), kCatalogue.end(),
                     [symbol](const CatalogueEntry &candidate) { return candidate.symbol == symbol; });
    if (entry == kCatalogue.end())
        return std::nullopt;
    return QStringLiteral(":/symbols/") +
           QString::fromUtf8(entry->file.data(), static_cast<qsizetype>(entry->file.size()));
}

std::vector<std::string_view> EnterpriseSymbols::names()
{
    std::vector<std::string_view> result;
    for (const CatalogueEntry &entry : kCatalogue)
        result.push_back(entry.symbol);
    return result;
}

QPixmap EnterpriseSymbols::pixmap(std::string_view symbol, const QColor &color, int size,
                                  qreal devicePixelRatio)
{
    const std::optional<QString> path = resourcePath(symbol);
    if (!path) {
        std::vector<std::string> &names = unresolved();
        // Each missing name is kept once, in order of first request; repeated requests add
        // nothing.
        if (std::find(names.begin(), names.end(), symbol) == names.end())
            names.emplace_back(symbol);
        return {};
    }
    // Rounds up so the rendering is never smaller than asked. 15 at ratio 1.25 is 18.75, rendered
    // at 19.
    const int pixels = static_cast<int>(std::ceil(size * devicePixelRatio));
    const QString key = cacheKey(symbol, color, pixels);
    QPixmap pixmap;
    // A cache miss renders and inserts; if the cache has evicted the entry, the symbol is simply
    // rendered again.
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = render(*path, color, pixels);
        QPixmapCache::insert(key, pixmap);
    }
    // Two ratios that round to the same pixel count share one cached image. The ratio set on the
    // returned copy gives it its logical size: 19 device pixels at 1.25 draw as 15.2 logical.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon EnterpriseSymbols::icon(std::string_view symbol, const QColor &color)
{
    QIcon icon;
    // Adds 16, 32 and 64 pixel renderings at ratio 1 so Qt can pick the nearest size. An unknown
    // name returns an empty icon after the first attempt, which has already recorded the name.
    for (const int size : {16, 32, 64}) {
        const QPixmap drawn = pixmap(symbol, color, size);
        if (drawn.isNull())
            return {};
        icon.addPixmap(drawn);
    }
    return icon;
}

std::vector<std::string> EnterpriseSymbols::unresolvedNames()
{
    // Returns a copy, so later misses do not change a list the caller already holds.
    return unresolved();
}

EnterpriseSymbolView::EnterpriseSymbolView(std::string symbol, int symbolSize, QColor color, QWidget *parent)
    : QWidget(parent)
    , m_symbol(std::move(symbol))
    , m_symbolSize(symbolSize)
    , m_color(std::move(color))
{
    // Mouse events pass through to the widget underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(symbolSize, symbolSize);
}

void EnterpriseSymbolView::setSymbol(std::string symbol)
{
    m_symbol = std::move(symbol);
    update();
}

void EnterpriseSymbolView::setColor(const QColor &color)
{
    // An equal colour skips the repaint, while setSymbol always repaints.
    if (m_color == color)
        return;
    m_color = color;
    update();
}

QSize EnterpriseSymbolView::sizeHint() const
{
    return {m_symbolSize, m_symbolSize};
}

void EnterpriseSymbolView::paintEvent(QPaintEvent * /*event*/)
{
    // Fetches or renders on each paint at the widget's current pixel ratio, so moving the window
    // to a screen with another ratio picks the matching resolution.
    const QPixmap drawn = EnterpriseSymbols::pixmap(m_symbol, m_color, m_symbolSize, devicePixelRatioF());
    // An unknown symbol paints nothing; pixmap has already recorded its name.
    if (drawn.isNull())
        return;
    QPainter painter(this);
    const QPointF origin((width() - m_symbolSize) / 2.0, (height() - m_symbolSize) / 2.0);
    painter.drawPixmap(origin, drawn);
}

void paintSymbolBadge(QPainter &painter, const QRectF &bounds, const EnterpriseSymbolBadge &badge)
{
    // save and restore hand the caller's painter back with its own pen, brush and render hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor fill = badge.tint;
    // Multiplies the tint's own alpha by fillOpacity: an opaque tint at 0.1 fills at 10%, a
    // half-transparent one at 5%.
    fill.setAlphaF(static_cast<float>(badge.tint.alphaF() * badge.fillOpacity));
    painter.setBrush(fill);
    painter.drawRoundedRect(bounds, badge.cornerRadius, badge.cornerRadius);
    // Reads the pixel ratio from the painter's device, or uses 1 when the painter has none.
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    // The symbol is drawn in the full tint; only the square behind it is faded.
    const QPixmap drawn = EnterpriseSymbols::pixmap(badge.symbol, badge.tint, badge.symbolSize, ratio);
    if (!drawn.isNull()) {
        const QPointF origin = bounds.center() - QPointF(badge.symbolSize / 2.0, badge.symbolSize / 2.0);
        painter.drawPixmap(origin, drawn);
    }
    painter.restore();
}

} // namespace calderwick
