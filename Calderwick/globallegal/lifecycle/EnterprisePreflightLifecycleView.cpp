#include "EnterprisePreflightLifecycleView.h"

#include "Calderwick/globallegal/lifecycle/EnterprisePreflightLifecycle.h"
#include "Calderwick/globallegal/lifecycle/LifecycleRowWidget.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/registers/RegisterKindOf.h"
#include "Calderwick/registers/RegisterScreenModel.h"
#include "Calderwick/registers/RegisterTextLines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace calderwick {

EnterprisePreflightLifecycleView::EnterprisePreflightLifecycleView(
    std::string projectID, bool canMutate, const EnterpriseGlobalLegalLifecycleActions &actions,
    QWidget *parent)
    : QWidget(parent)
    , m_actions(actions)
    , m_projectID(std::move(projectID))
    , m_canMutate(canMutate)
{
    m_model = new RegisterScreenModel(preflightRegister(m_actions), m_projectID, true, canMutate, this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->setAlignment(Qt::AlignTop);

    auto *header = new QHBoxLayout();
    QLabel *notice = plainLabel(QStringLiteral("只导航、复核和登记外部结果；从不代替企业向政务机关提交。"),
                                enterpriseFont(EnterpriseTextStyle::Caption), this);
    notice->setWordWrap(true);
    setTextColor(notice, enterpriseSecondaryText(palette()));
    header->addWidget(notice, 1);
    if (canMutate) {
        m_create = new QPushButton(EnterpriseSymbols::icon("plus", palette().color(QPalette::ButtonText)),
                                   QStringLiteral("新增前置事项"), this);
        connect(m_create, &QPushButton::clicked, this, &EnterprisePreflightLifecycleView::openCreate);
        header->addWidget(m_create, 0, Qt::AlignTop);
    }
    column->addLayout(header);

    m_spinner = new EnterpriseProgressIndicator(14, this);
    column->addWidget(m_spinner, 0, Qt::AlignLeft);
    m_empty = plainLabel(QStringLiteral("暂无前置事项"), enterpriseFont(EnterpriseTextStyle::Body), this);
    setTextColor(m_empty, enterpriseSecondaryText(palette()));
    column->addWidget(m_empty);
    m_rowColumn = new QVBoxLayout();
    m_rowColumn->setSpacing(10);
    column->addLayout(m_rowColumn);
    m_error = registerErrorLabel(EnterpriseTextStyle::Caption, this);
    column->addWidget(m_error);

    connect(m_model, &RegisterScreenModel::changed, this, &EnterprisePreflightLifecycleView::refresh);
    refresh();
}

EnterprisePreflightLifecycleView::~EnterprisePreflightLifecycleView() = default;

void EnterprisePreflightLifecycleView::refresh()
{
    const bool empty = m_model->rows(0).empty();
    m_spinner->setVisible(empty && m_model->isLoading());
    m_empty->setVisible(empty && !m_model->isLoading());
    showRegisterError(m_error, m_model->error());
    if (m_shownRevision != m_model->rowsRevision(0))
        rebuildRows();
}

void EnterprisePreflightLifecycleView::rebuildRows()
{
    m_shownRevision = m_model->rowsRevision(0);
    for (LifecycleRowWidget *row : m_rows)
        delete row;
    m_rows.clear();
    const std::vector<RegisterRow> &items = m_model->rows(0);
    for (std::size_t index = 0; index < items.size(); ++index) {
        auto *row = new LifecycleRowWidget(
            preflightRow(recordOf<brannoway::EnterprisePreflightAssessment>(items[index])), m_canMutate,
            this);
        connect(row, &LifecycleRowWidget::updateClicked, this, [this, index] { openTransition(index); });
        m_rowColumn->addWidget(row);
        // Shown now: a child added to a shown parent would otherwise appear only a turn later.
        row->show();
        m_rows.push_back(row);
    }
}

void EnterprisePreflightLifecycleView::openCreate()
{
    present(preflightCreateSheet(m_actions));
}

void EnterprisePreflightLifecycleView::openTransition(std::size_t index)
{
    if (index < m_model->rows(0).size())
        present(preflightTransitionSheet(
            m_actions, recordOf<brannoway::EnterprisePreflightAssessment>(m_model->rows(0)[index])));
}

void EnterprisePreflightLifecycleView::present(std::shared_ptr<const RegisterDescription> description)
{
    if (m_sheet)
        return;
    const RegisterEditorTarget target = editorTarget(*description, 0, nullptr);
    m_sheet = new RegisterEditorSheet(
        std::move(description), target, m_projectID, {},
        [model = QPointer<RegisterScreenModel>(m_model)] {
            if (model)
                model->load();
        },
        this);
    m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_sheet->open();
}

void EnterprisePreflightLifecycleView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous() || m_appeared)
        return;
    m_appeared = true;
    m_model->load();
}

} // namespace calderwick
