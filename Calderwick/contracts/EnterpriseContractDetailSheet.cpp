#include "EnterpriseContractDetailSheet.h"

#include "Calderwick/contracts/EnterpriseContractsLogic.h"
#include "Calderwick/kit/EnterpriseAttributeGrid.h"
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
    setWindowTitle(m_title->text());
    setFixedSize(kContractDetailSize);
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    auto *header = new QHBoxLayout;
    header->addWidget(m_title, 1);
    header->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kSpace24, kSpace24, kSpace24, kSpace24);
    layout->setSpacing(kSpace16);
    layout->addLayout(header);
    layout->addLayout(buildAttributes());
    layout->addWidget(buildContent(), 1);
}

QLayout *EnterpriseContractDetailSheet::buildAttributes()
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(kSpace20);
    grid->setVerticalSpacing(kSpace10);
    for (const ContractDetailRow &attribute : contractDetailRows(m_contract))
        m_values.push_back(addAttributeRow(grid, attribute.label, attribute.value, this));
    grid->setColumnStretch(1, 1);
    return grid;
}

QWidget *EnterpriseContractDetailSheet::buildContent()
{
    auto *box = new QGroupBox(QStringLiteral("合同正文"), this);
    m_content = new QPlainTextEdit(box);
    m_content->setReadOnly(true);
    m_content->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_content->setPlainText(contractDetailContent(m_contract.content));
    m_content->setMinimumHeight(kContentMinimumHeight);
    m_content->setFont(enterpriseFont(EnterpriseTextStyle::Body));
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(m_content);
    return box;
}

QStringList EnterpriseContractDetailSheet::attributeValues() const
{
    QStringList values;
    for (const QLabel *value : m_values)
        values << value->text();
    return values;
}

} // namespace calderwick
