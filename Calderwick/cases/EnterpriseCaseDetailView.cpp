/*
 * Builds a modal sheet that shows one case as it was given at construction: a header with the
 * title and a close button, a grid of attribute values, two selectable text boxes and a bottom row
 * with the access and edit buttons. Nothing here reloads the case; only the access button's
 * visibility follows the workspace model, whose changed signal reruns apply. The access button
 * keeps at most one access administration sheet open, parented to this sheet and deleted when it
 * closes; the QPointer member then clears itself, so the next click builds a fresh sheet.
 */
#include "EnterpriseCaseDetailView.h"

#include "Brannoway/session/EnterpriseSessionSlice.h"
#include "Calderwick/cases/EnterpriseCaseAccessAdministrationView.h"
#include "Calderwick/cases/EnterpriseCasesLogic.h"
#include "Calderwick/kit/EnterpriseAttributeGrid.h"
#include "Calderwick/kit/EnterpriseEditorSheet.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/WorkspaceModel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace calderwick {

namespace {

constexpr int kCaseDetailWidth = 620;

} // namespace

EnterpriseCaseDetailView::EnterpriseCaseDetailView(brannoway::EnterpriseCase item, WorkspaceModel *model,
                                                   EnterpriseCaseAccessActions accessActions,
                                                   std::function<void()> onEdit, QWidget *parent)
    : QDialog(parent)
    , m_item(std::move(item))
    , m_model(model)
    , m_accessActions(std::move(accessActions))
    , m_onEdit(std::move(onEdit))
{
    // Modal, so the window behind takes no input while the sheet is up; the case title serves both
    // as window title and heading.
    setModal(true);
    const QString title = QString::fromStdString(m_item.title());
    setWindowTitle(title);

    QLabel *heading = plainLabel(title, enterpriseFont(EnterpriseTextStyle::Title2, QFont::DemiBold), this);
    m_close = sheetCloseButton(this);
    QHBoxLayout *header = sheetHeaderRow(heading, m_close);

    m_access = plainPushButton(QStringLiteral("案件授权"), this);
    connect(m_access, &QPushButton::clicked, this, [this] { openAccessAdministration(); });
    m_edit = prominentPushButton(QStringLiteral("编辑案件"), this);
    // The callback takes no argument and this lambda does nothing else, so the caller's callback
    // must know the case and decide whether this sheet closes.
    connect(m_edit, &QPushButton::clicked, this, [this] { m_onEdit(); });
    auto *bottom = trailingRow({m_access, m_edit});

    auto *layout = paddedColumn(this, kSpace24, kSpace16);
    layout->addLayout(header);
    // The grid receives m_values, which attributeValues() later reads back as the value texts.
    layout->addLayout(buildAttributes());
    // buildTextBox stores the label it creates into m_lawsuitRequest through its reference
    // parameter.
    layout->addWidget(
        buildTextBox(QStringLiteral("诉求目标"), caseDetailBoxText(m_item.lawsuitRequest), m_lawsuitRequest));
    layout->addWidget(
        buildTextBox(QStringLiteral("案件描述"), caseDetailBoxText(m_item.description), m_description));
    layout->addLayout(bottom);
    // The width is fixed; the height follows the content.
    setFixedWidth(kCaseDetailWidth);

    // apply runs once right away because the connection only reacts to later changes; without it
    // the button would keep its default visibility until the model next changed.
    connect(m_model, &WorkspaceModel::changed, this, [this] { apply(); });
    apply();
}

QLayout *EnterpriseCaseDetailView::buildAttributes()
{
    return attributeGrid(caseDetailRows(m_item), kSpace22, kSpace12, m_values, this);
}

QWidget *EnterpriseCaseDetailView::buildTextBox(const QString &title, const QString &text, QLabel *&label)
{
    auto *box = new QGroupBox(title, this);
    label = plainLabel(text, enterpriseFont(EnterpriseTextStyle::Body), box);
    // With the width fixed, wrapping lets long text grow the sheet's height instead of being cut
    // off.
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(label);
    return box;
}

EnterpriseCaseAccessAdministrationView *EnterpriseCaseDetailView::accessAdministration() const
{
    // Null before the first open and again once that sheet has closed and been deleted.
    return m_accessAdministration;
}

QStringList EnterpriseCaseDetailView::attributeValues() const
{
    return labelTexts(m_values);
}

void EnterpriseCaseDetailView::apply()
{
    // The owner test follows the profile as it changes while the sheet is open.
    m_access->setVisible(caseDetailOffersAccess(m_model->slice<brannoway::EnterpriseSessionSlice>().profile));
}

void EnterpriseCaseDetailView::openAccessAdministration()
{
    // A sheet that is already open is only brought to the front, so this view never has two access
    // sheets at once.
    if (m_accessAdministration) {
        m_accessAdministration->raise();
        return;
    }
    m_accessAdministration =
        new EnterpriseCaseAccessAdministrationView(m_item.id, m_model, m_accessActions, this);
    m_accessAdministration->setAttribute(Qt::WA_DeleteOnClose);
    // open() shows the sheet window-modal over this one and returns at once.
    m_accessAdministration->open();
}

} // namespace calderwick
