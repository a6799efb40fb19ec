/*
 * Builds the preflight register's widget: a header with the notice and the create button, then the
 * spinner, the empty text, the row column and the error line, stacked from the top. The model's
 * changed signal drives refresh. refresh sets the parts' visibility from the loaded rows and
 * rebuilds the rows only when the list was replaced; create and update open sheets through
 * present. enterprisePreflightRow plugs the view into the project sheet: it builds the view from
 * the context's project and model and passes later permission changes to setCanMutate.
 */
#include "EnterprisePreflightLifecycleView.h"

#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"
#include "Calderwick/globallegal/lifecycle/EnterprisePreflightLifecycle.h"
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
#include <QVBoxLayout>

namespace calderwick {

using brannoway::EnterprisePreflightAssessment;

// The base gets a list description built from the same actions that m_actions keeps for the
// sheets.
EnterprisePreflightLifecycleView::EnterprisePreflightLifecycleView(
    std::string projectID, bool canMutate, const EnterpriseGlobalLegalLifecycleActions &actions,
    QWidget *parent)
    : LifecycleRegisterView(preflightRegister(actions), std::move(projectID), canMutate, parent)
    , m_actions(actions)
{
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
    m_create = new QPushButton(EnterpriseSymbols::icon("plus", palette().color(QPalette::ButtonText)),
                               QStringLiteral("新增前置事项"), this);
    // Hidden rather than never made, so permissionChanged can show it again.
    m_create->setHidden(!canMutate);
    connect(m_create, &QPushButton::clicked, this, &EnterprisePreflightLifecycleView::openCreate);
    header->addWidget(m_create, 0, Qt::AlignTop);
    column->addLayout(header);

    m_spinner = new EnterpriseProgressIndicator(14, this);
    column->addWidget(m_spinner, 0, Qt::AlignLeft);
    m_empty = plainLabel(QStringLiteral("暂无前置事项"), enterpriseFont(EnterpriseTextStyle::Body), this);
    setTextColor(m_empty, enterpriseSecondaryText(palette()));
    column->addWidget(m_empty);
    m_rows.layout = new QVBoxLayout();
    m_rows.layout->setSpacing(10);
    column->addLayout(m_rows.layout);
    m_error = registerErrorLabel(EnterpriseTextStyle::Caption, this);
    column->addWidget(m_error);

    // Connected before the immediate refresh, so the parts are in a consistent state before the
    // first show triggers a load.
    connect(model(), &RegisterScreenModel::changed, this, &EnterprisePreflightLifecycleView::refresh);
    refresh();
}

EnterprisePreflightLifecycleView::~EnterprisePreflightLifecycleView() = default;

void EnterprisePreflightLifecycleView::permissionChanged()
{
    m_create->setHidden(!canMutate());
    // Forgetting the shown revision makes the next showRows rebuild every row, with or without its
    // update button.
    forgetRows(m_rows);
}

void EnterprisePreflightLifecycleView::refresh()
{
    // Example: an empty list while loading shows only the spinner, and an empty list after the
    // load shows only the empty text. With rows present, both stay hidden even during a reload.
    const bool empty = model()->rows(0).empty();
    m_spinner->setVisible(empty && model()->isLoading());
    m_empty->setVisible(empty && !model()->isLoading());
    showRegisterError(m_error, model()->error());
    // recordOf recovers the assessment each row carries, and the index passed back is the row's
    // position in rows(0).
    showRows(
        0, m_rows,
        [](const RegisterRow &row) { return preflightRow(recordOf<EnterprisePreflightAssessment>(row)); },
        [this](std::size_t index) { openTransition(index); });
}

void EnterprisePreflightLifecycleView::openCreate()
{
    present(preflightCreateSheet(m_actions));
}

void EnterprisePreflightLifecycleView::openTransition(std::size_t index)
{
    // An index past the current list opens nothing.
    if (index < model()->rows(0).size())
        present(preflightTransitionSheet(m_actions,
                                         recordOf<EnterprisePreflightAssessment>(model()->rows(0)[index])));
}

EnterpriseGlobalProjectSheetRow enterprisePreflightRow()
{
    // The row builds fresh actions from the context's model. granted sets the initial write right,
    // and the second closure casts the view it was given back to this class to update it.
    return {"F03 · 中国出海前置", EnterpriseGlobalProjectRight::Mutate,
            [](const EnterpriseGlobalProjectContext &context, bool granted, QWidget *parent) -> QWidget * {
                return new EnterprisePreflightLifecycleView(
                    context.projectID, granted, enterpriseGlobalLegalLifecycleActions(*context.model),
                    parent);
            },
            [](QWidget *view, const EnterpriseGlobalProjectContext &, bool granted) {
                static_cast<EnterprisePreflightLifecycleView *>(view)->setCanMutate(granted);
            }};
}

} // namespace calderwick
