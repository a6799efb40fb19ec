/*
 * Shows one contract, held by value from construction, in a fixed-size modal dialog: a header with
 * the title and a close button that rejects, a grid of attribute rows built from
 * contractDetailRows, and a read-only text view of the content. Nothing is loaded or written after
 * construction.
 */
#include "EnterpriseContractDetailSheet.h"

#include "Calderwick/contracts/EnterpriseContractsLogic.h"
#include "Calderwick/kit/EnterpriseAttributeGrid.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace calderwick {

namespace {

constexpr QSize kContractDetailSize(680, 540);
constexpr int kContentMinimumHeight = 220;

} // namespace

EnterpriseContractDetailSheet::EnterpriseContractDetailSheet(brannoway::EnterpriseContract contract,
                                                             QWidget *parent)
    : QDialog(parent)
    , m_contract(std::move(contract))
    , m_title(plainLabel(QString::fromStdString(m_contract.title),
                         enterpriseFont(EnterpriseTextStyle::Title2, QFont::DemiBold), this))
    , m_close(new QPushButton(QStringLiteral("关闭"), this))
{
    setModal(true);
    // The window title takes the text the title label was built from, the contract's title.
    setWindowTitle(m_title->text());
    setFixedSize(kContractDetailSize);
    // With autoDefault off, the close button does not become the dialog's default button when it
    // has focus.
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    auto *header = new QHBoxLayout;
    header->addWidget(m_title, 1);
    header->addWidget(m_close);

    auto *layout = paddedColumn(this, kSpace24, kSpace16);
    layout->addLayout(header);
    layout->addLayout(buildAttributes());
    layout->addWidget(buildContent(), 1);
}

QLayout *EnterpriseContractDetailSheet::buildAttributes()
{
    // attributeGrid fills m_values with the value labels, which attributeValues later reads back
    // in row order.
    return attributeGrid(contractDetailRows(m_contract), kSpace20, kSpace10, m_values, this);
}

QWidget *EnterpriseContractDetailSheet::buildContent()
{
    auto *box = new QGroupBox(QStringLiteral("合同正文"), this);
    m_content = new QPlainTextEdit(box);
    m_content->setReadOnly(true);
    // Read-only, yet selectable by mouse and keyboard, so the text can be copied.
    m_content->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The stored content passes through contractDetailContent before it is shown.
    m_content->setPlainText(contractDetailContent(m_contract.content));
    m_content->setMinimumHeight(kContentMinimumHeight);
    m_content->setFont(enterpriseFont(EnterpriseTextStyle::Body));
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(m_content);
    return box;
}

QStringList EnterpriseContractDetailSheet::attributeValues() const
{
    return labelTexts(m_values);
}

} // namespace calderwick
