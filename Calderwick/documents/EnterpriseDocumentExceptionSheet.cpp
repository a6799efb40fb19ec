/*
 * A window-modal dialog that asks for a reason before a blocked read or download can be sent for a
 * second person's review. It only reports. Every edit sends the full plain text as reasonEdited.
 * The two buttons emit stopRequested and submitRequested. It neither checks the reason nor closes
 * itself, and the owner decides what happens next.
 */
#include "EnterpriseDocumentExceptionSheet.h"

#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace calderwick {

namespace {

constexpr int kMinimumWidth = 500;
constexpr int kExceptionReasonHeight = 110;

QString explanation(EnterpriseDocumentExceptionSheet::Kind kind, const QString &findingSummary)
{
    const QString tail =
        kind == EnterpriseDocumentExceptionSheet::Kind::Download
            ? QStringLiteral("）。如确需下载，请提交业务必要性和保护措施供另一名有权人员复核；"
                             "提交后本次下载立即停止，理由原文不会写入审计记录。")
            : QStringLiteral(
                  "）。如确需读取，请提交业务必要性和保护措施供另一名有权人员复核；提交后本次读取立即停止。");
    // The finding summary sits inside full-width parentheses: the opening one ends this prefix and
    // the closing one starts each tail.
    return QStringLiteral("固定策略发现敏感标识（") + findingSummary + tail;
}

QLabel *exceptionSecondaryLabel(const QString &text, EnterpriseTextStyle style, QWidget *parent)
{
    QLabel *label = plainLabel(text, enterpriseFont(style), parent);
    label->setWordWrap(true);
    // The secondary colour is taken from the parent's palette once, when the label is made.
    setTextColor(label, enterpriseSecondaryText(parent->palette()));
    return label;
}

} // namespace

EnterpriseDocumentExceptionSheet::EnterpriseDocumentExceptionSheet(Kind kind, const QString &findingSummary,
                                                                   QWidget *parent)
    : QDialog(parent)
    , m_kind(kind)
    , m_title(plainLabel(kind == Kind::Download ? QStringLiteral("文书下载脱敏例外申请")
                                                : QStringLiteral("文书正文读取例外申请"),
                         enterpriseFont(EnterpriseTextStyle::Headline, QFont::DemiBold), this))
    , m_explanation(
          exceptionSecondaryLabel(explanation(kind, findingSummary), EnterpriseTextStyle::Callout, this))
    , m_reason(new QPlainTextEdit(this))
    , m_stop(new QPushButton(kind == Kind::Download ? QStringLiteral("停止下载") : QStringLiteral("停止读取"),
                             this))
    , m_submit(new QPushButton(QStringLiteral("提交异人复核申请"), this))
{
    setObjectName(QStringLiteral("documentExceptionSheet"));
    // The window title repeats the heading, so it also follows the kind.
    setWindowTitle(m_title->text());
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(kMinimumWidth);
    m_reason->setMinimumHeight(kExceptionReasonHeight);
    m_reason->setFrameShape(QFrame::StyledPanel);
    // Neither button becomes the dialog's default, so Enter never presses stop or submit.
    m_stop->setAutoDefault(false);
    m_submit->setAutoDefault(false);
    applyProminentButtonStyle(m_submit);
    connect(m_reason, &QPlainTextEdit::textChanged, this,
            [this] { emit reasonEdited(m_reason->toPlainText()); });
    connect(m_stop, &QPushButton::clicked, this, &EnterpriseDocumentExceptionSheet::stopRequested);
    connect(m_submit, &QPushButton::clicked, this, &EnterpriseDocumentExceptionSheet::submitRequested);

    auto *buttons = trailingRow({m_stop, m_submit});
    auto *layout = paddedColumn(this, kSpace22, kSpace14);
    layout->addWidget(m_title);
    layout->addWidget(m_explanation);
    // The stretch factor of 1 gives the reason field any extra height the dialog gets.
    layout->addWidget(m_reason, 1);
    layout->addWidget(exceptionSecondaryLabel(QStringLiteral("去除空白后至少 8 个字，最多 500 个字。"),
                                              EnterpriseTextStyle::Caption, this));
    layout->addLayout(buttons);
}

void EnterpriseDocumentExceptionSheet::reject()
{
    // Escape and closing the window both land here. Because the base reject is not called, the
    // dialog stays open and only reports a stop request.
    emit stopRequested();
}

} // namespace calderwick
