/*
 * Qt Test cases for the diligence card styles: each case builds a card, a tinted pill or a soft
 * push button in plain widgets, shows it, grabs it as an image and checks its geometry and pixel
 * colors against values worked out from the palette. Two helpers do the color math: over blends a
 * translucent color onto an opaque background, and near compares colors with a small per-channel
 * tolerance. CardInColumn places a card in a zero-margin column so that both card variants can be
 * measured side by side. The last case only lays out every style together and saves a screenshot.
 */
#include "Calderwick/diligence/EnterpriseEntityCard.h"
#include "Calderwick/diligence/EnterpriseEntityPill.h"
#include "Calderwick/diligence/EnterpriseEntitySoftButtonStyle.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "tests/app/ScreenTestSupport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainterPath>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <cstdlib>

using namespace calderwick;
using namespace calderwick::testsupport;

namespace {

/// `color` drawn over `background`.
QColor over(const QColor &background, const QColor &color)
{
    // Source-over blend per channel that ignores the background's alpha and returns an opaque
    // color; e.g. blue 0 over white blue 1 at a = 0.1 gives 1*0.9 + 0*0.1 = 0.9.
    const qreal a = color.alphaF();
    return QColor::fromRgbF(static_cast<float>(background.redF() * (1 - a) + color.redF() * a),
                            static_cast<float>(background.greenF() * (1 - a) + color.greenF() * a),
                            static_cast<float>(background.blueF() * (1 - a) + color.blueF() * a));
}

bool near(const QColor &a, const QColor &b)
{
    // Allows 2 of 255 per channel to absorb rounding in over and in the painter's blending; alpha
    // is not compared.
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

/// A card holding one narrow label, in a column `width` wide.
struct CardInColumn
{
    // The column is the top-level widget and owns the layout, card and label through Qt parenting,
    // so all of them are destroyed with this struct.
    explicit CardInColumn(bool interactive, int width = 360)
    {
        auto *layout = new QVBoxLayout(&column);
        layout->setContentsMargins(0, 0, 0, 0);
        card = new EnterpriseEntityCard(interactive, &column);
        label = new QLabel(QStringLiteral("窄"), card);
        card->addContent(label);
        layout->addWidget(card);
        // The stretch keeps the card at its own height instead of filling the 200-pixel column,
        // and the height check in the layout case depends on that.
        layout->addStretch(1);
        column.resize(width, 200);
    }
    QWidget column;
    EnterpriseEntityCard *card;
    QLabel *label;
};

} // namespace

// Each private slot runs as one test case.
class EnterpriseEntityCardStylesTest : public QObject
{
    Q_OBJECT

private slots:
    void cardsDifferOnlyInTheirShadow();
    void aCardFillsItsWidthWithItsContentLeading();
    void pillTintsItsTextFillAndBorder();
    void softButtonIsTallEnoughAndDeepensWhenPressed();
    void galleryOfTheCardStyles();
};

void EnterpriseEntityCardStylesTest::cardsDifferOnlyInTheirShadow()
{
    // QCOMPARE on floating-point values is fuzzy, so these literals tolerate tiny rounding
    // differences.
    QCOMPARE(EnterpriseEntityCard::shadowOpacity(true), 0.06);
    QCOMPARE(EnterpriseEntityCard::shadowOpacity(false), 0.035);
    CardInColumn interactive(true);
    CardInColumn still(false);
    QVERIFY(showActive(&interactive.column));
    QVERIFY(showActive(&still.column));
    // Equal sizes let the two grabs be compared at the same pixel coordinates.
    QCOMPARE(interactive.card->size(), still.card->size());
    const QImage a = interactive.card->grab().toImage();
    const QImage b = still.card->grab().toImage();
    const QRect body = interactive.card->rect().marginsRemoved(EnterpriseEntityCard::shadowRoom());
    // The body's rounded shape, less its antialiased edge.
    QPainterPath inside;
    // The 1.5-pixel inset keeps antialiased edge pixels, which can blend with the shadow, out of
    // the body count.
    inside.addRoundedRect(QRectF(body).adjusted(1.5, 1.5, -1.5, -1.5), 13, 13);
    int bodyDifferences = 0;
    int shadowDifferences = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y))
                continue;
            // The pixel's center is tested, so a pixel counts as body only when its center lies
            // inside the inset shape.
            if (inside.contains(QPointF(x + 0.5, y + 0.5)))
                ++bodyDifferences;
            else
                ++shadowDifferences;
        }
    }
    QCOMPARE(bodyDifferences, 0);
    QVERIFY(shadowDifferences > 0);
    // Under the body the interactive card's shadow is the darker.
    const QPoint below(body.center().x(), body.bottom() + 3);
    QVERIFY(a.pixelColor(below).lightness() < b.pixelColor(below).lightness());
}

void EnterpriseEntityCardStylesTest::aCardFillsItsWidthWithItsContentLeading()
{
    CardInColumn wide(false, 480);
    QVERIFY(showActive(&wide.column));
    QCOMPARE(wide.card->width(), 480);
    const QMargins room = EnterpriseEntityCard::shadowRoom();
    // Content starts 16 pixels inside the body, past the shadow margin; e.g. a left margin of 8
    // would put the label at x = 24.
    QCOMPARE(wide.label->x(), room.left() + 16);
    QCOMPARE(wide.label->y(), room.top() + 16);
    // Its height follows the content.
    QCOMPARE(wide.card->height(), room.top() + room.bottom() + 32 + wide.label->height());
}

void EnterpriseEntityCardStylesTest::pillTintsItsTextFillAndBorder()
{
    const QColor warning = EnterprisePalette::warning();
    EnterpriseEntityPill pill(QStringLiteral("<b>待更正</b> 2"), warning);
    QVERIFY(showActive(&pill));
    QCOMPARE(pill.text(), QStringLiteral("<b>待更正</b> 2"));
    const QFontMetrics metrics(pill.font());
    // The check on the width is only a lower bound, because the advance is measured on the raw
    // string, markup tags included.
    QCOMPARE(pill.sizeHint().height(), metrics.height() + 8);
    QVERIFY(pill.sizeHint().width() >= metrics.horizontalAdvance(pill.text()) + 16);
    const QImage drawn = pill.grab().toImage();
    // The capsule is painted over the window color, so expected colors are blended onto it; x =
    // height/2 + 1 sits just past the rounded left end.
    const QColor background = pill.palette().color(QPalette::Window);
    // Inside the capsule, left of the text: the tint at 0.1.
    QVERIFY(near(drawn.pixelColor(pill.height() / 2 + 1, 2),
                 over(background, EnterprisePalette::withOpacity(warning, 0.1))));
    // Some of the text is drawn in the tint at full strength.
    bool fullStrength = false;
    // The search stops at the first pixel within tolerance of the unblended tint.
    for (int x = 0; x < drawn.width() && !fullStrength; ++x) {
        for (int y = 0; y < drawn.height() && !fullStrength; ++y)
            fullStrength = near(drawn.pixelColor(x, y), warning);
    }
    QVERIFY(fullStrength);
}

void EnterpriseEntityCardStylesTest::softButtonIsTallEnoughAndDeepensWhenPressed()
{
    // The pressed face doubles the resting opacity, from 0.09 to 0.18.
    QCOMPARE(EnterpriseEntitySoftButtonStyle::background(false),
             EnterprisePalette::withOpacity(EnterprisePalette::ocean(), 0.09));
    QCOMPARE(EnterpriseEntitySoftButtonStyle::background(true),
             EnterprisePalette::withOpacity(EnterprisePalette::ocean(), 0.18));

    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    auto *empty = new QPushButton(&row);
    auto *titled = new QPushButton(QStringLiteral("刷新"), &row);
    EnterpriseEntitySoftButtonStyle::apply(empty);
    EnterpriseEntitySoftButtonStyle::apply(titled);
    layout->addWidget(empty);
    layout->addWidget(titled);
    layout->addStretch(1);
    QVERIFY(showActive(&row));
    // The button without text must reach 32 pixels too, so the minimum height cannot come from the
    // label alone.
    QVERIFY(empty->height() >= 32);
    QVERIFY(titled->height() >= 32);
    // The hint width is the mnemonic-aware text width plus 24 of horizontal padding.
    QCOMPARE(titled->sizeHint().width(),
             titled->fontMetrics().size(Qt::TextShowMnemonic, titled->text()).width() + 24);

    const QColor background = row.palette().color(QPalette::Window);
    // x = 4 lies on the face near the left edge, away from the centered label.
    const QPoint face(4, titled->height() / 2);
    QVERIFY(near(titled->grab().toImage().pixelColor(face),
                 over(background, EnterpriseEntitySoftButtonStyle::background(false))));
    // setDown changes the painted state without a click, and it is cleared again afterwards.
    titled->setDown(true);
    QVERIFY(near(titled->grab().toImage().pixelColor(face),
                 over(background, EnterpriseEntitySoftButtonStyle::background(true))));
    titled->setDown(false);
}

void EnterpriseEntityCardStylesTest::galleryOfTheCardStyles()
{
    QWidget gallery;
    auto *layout = new QVBoxLayout(&gallery);
    // One interactive card and one read-only card, each holding a title, a row of two pills and a
    // styled button.
    for (const bool interactive : {true, false}) {
        auto *card = new EnterpriseEntityCard(interactive, &gallery);
        card->addContent(new QLabel(
            interactive ? QStringLiteral("上海示例供应链有限公司") : QStringLiteral("只读记录"), card));
        auto *pills = new QWidget(card);
        auto *pillRow = new QHBoxLayout(pills);
        // Zero margins keep the pills flush with the card's other content.
        pillRow->setContentsMargins(0, 0, 0, 0);
        pillRow->addWidget(
            new EnterpriseEntityPill(QStringLiteral("来源 3"), EnterprisePalette::ocean(), pills));
        pillRow->addWidget(
            new EnterpriseEntityPill(QStringLiteral("待更正 2"), EnterprisePalette::warning(), pills));
        pillRow->addStretch(1);
        card->addContent(pills);
        auto *button = new QPushButton(QStringLiteral("查看详情"), card);
        EnterpriseEntitySoftButtonStyle::apply(button);
        card->addContent(button);
        layout->addWidget(card);
    }
    gallery.resize(420, 320);
    QVERIFY(showActive(&gallery));
    // Nothing is asserted on the saved image; it is kept only for viewing.
    saveScreenshot(&gallery, QStringLiteral("diligence-card-styles"));
}

// Expands the screen-test macro for this class; the moc include below supplies the Q_OBJECT code
// for a class that is defined in a .cpp file.
CALDERWICK_SCREEN_TEST(EnterpriseEntityCardStylesTest)
#include "EnterpriseEntityCardStylesTest.moc"
