/*
 * Builds a fixed-size modal dialog with a title row (a label, a stretch and a close button that
 * rejects the dialog) above a read-only monospaced text area on a faint rounded ground. The text
 * area subclass replaces the copy path so that the clipboard gets the selection's characters
 * unchanged. The ground widget only paints the background; the text area and its viewport draw
 * nothing behind the text, so the ground shows through. paddedColumn gives the outer margins, and
 * the ground takes all the extra height.
 */
#include "EnterpriseResultView.h"

#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

namespace calderwick {

namespace {

constexpr QSize kResultSheetSize{720, 520};
constexpr int kTextPadding = 12;
constexpr qreal kResultCornerRadius = 8;

/// The text area. A plain text edit's own copy turns non-breaking spaces into plain ones; this
/// one copies the selected characters as they are, with its block breaks as line breaks.
class ResultTextArea : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    QMimeData *createMimeDataFromSelection() const override
    {
        // toRawText leaves characters such as non-breaking spaces as they are, but it marks block
        // boundaries with U+2029, which the next line turns into newlines.
        QString text = textCursor().selection().toRawText();
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        auto *copied = new QMimeData;
        copied->setText(text);
        return copied;
    }
};

/// The faint rounded ground behind the text area.
class TextGround : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent * /*event*/) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The ground is the quaternary fill at 16% opacity, drawn with no pen, so it has no
        // border.
        painter.setBrush(EnterprisePalette::withOpacity(enterpriseQuaternaryFill(palette()), 0.16));
        painter.drawRoundedRect(QRectF(rect()), kResultCornerRadius, kResultCornerRadius);
    }
};

} // namespace

EnterpriseResultView::EnterpriseResultView(const QString &title, const QString &text, QWidget *parent)
    : QDialog(parent)
    , m_title(new QLabel(title, this))
    , m_text(new ResultTextArea(this))
    , m_close(new QPushButton(QStringLiteral("关闭"), this))
{
    setModal(true);
    setWindowTitle(title);
    setFixedSize(kResultSheetSize);

    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(enterpriseFont(EnterpriseTextStyle::Title3, QFont::DemiBold));
    m_close->setObjectName(QStringLiteral("closeButton"));
    // Without this the close button could become the dialog's default button and be pressed by
    // Return.
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(m_title, 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    titleRow->addWidget(m_close, 0, Qt::AlignVCenter);

    m_text->setObjectName(QStringLiteral("resultText"));
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setFont(enterpriseMonospacedFont(EnterpriseTextStyle::Body));
    m_text->setFrameShape(QFrame::NoFrame);
    // Keeping the scroll bar always shown keeps the text width the same whether or not the text
    // overflows.
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The edit's own background and the viewport fill are both turned off so that the rounded
    // ground shows behind the text.
    m_text->setBackgroundVisible(false);
    m_text->viewport()->setAutoFillBackground(false);
    // The padding scrolls with the text, inside the ground.
    m_text->document()->setDocumentMargin(kTextPadding);
    m_text->setPlainText(text);
    auto *ground = new TextGround(this);
    auto *groundLayout = new QVBoxLayout(ground);
    groundLayout->setContentsMargins(0, 0, 0, 0);
    groundLayout->addWidget(m_text);

    auto *layout = paddedColumn(this, kSpace24, kSpace14);
    layout->addLayout(titleRow);
    layout->addWidget(ground, 1);
}

} // namespace calderwick
