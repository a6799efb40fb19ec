/*
 * Shows the entity and licence register as two stacked lists separated by a divider, followed by a
 * spinner and an error label. The widget redraws all of them from the register screen model each
 * time the model signals a change. Each create button opens its create sheet, and a tap on a row
 * opens that record's transition sheet by its index into the model's rows. The project sheet row
 * builds the view and later pushes a new pack set and mutate right into it. A new set affects only
 * entity create sheets opened afterwards.
 */
#include "EnterpriseEntityLicenseLifecycleView.h"

#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"
#include "Calderwick/globallegal/lifecycle/EnterpriseEntityLicenseLifecycle.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/registers/RegisterKindOf.h"
#include "Calderwick/registers/RegisterScreenModel.h"
#include "Calderwick/registers/RegisterTextLines.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace calderwick {

namespace {

using brannoway::EnterpriseGlobalEntity;
using brannoway::EnterpriseGlobalLicense;
using entitylicense::kEntities;
using entitylicense::kLicenses;

/// The texts of one list: its header, its create button and symbol, its empty text.
struct EntityLicenseListTexts
{
    const char *header;
    const char *create;
    const char *symbol;
    const char *empty;
};

// Indexed by kind, so this order must match `kEntities` and `kLicenses`.
constexpr std::array<EntityLicenseListTexts, 2> kEntityLicenseLists{{
    {"实体", "新增实体", "building.2.badge.plus", "暂无海外实体"},
    {"许可证", "新增许可证", "doc.badge.plus", "暂无许可证台账"},
}};

} // namespace

EnterpriseEntityLicenseLifecycleView::EnterpriseEntityLicenseLifecycleView(
    std::string projectID, std::set<std::string> l0Jurisdictions, bool canMutate,
    const EnterpriseGlobalLegalLifecycleActions &actions, QWidget *parent)
    : LifecycleRegisterView(entityLicenseRegister(actions), std::move(projectID), canMutate, parent)
    , m_actions(actions)
    , m_l0Jurisdictions(std::move(l0Jurisdictions))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->setAlignment(Qt::AlignTop);
    // The order of the two `buildList` calls sets the on-screen order. Both lists must be built
    // before the connects below read their create buttons.
    buildList(kEntities, column);
    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    column->addWidget(divider);
    buildList(kLicenses, column);
    connect(m_lists[kEntities].create, &QPushButton::clicked, this,
            &EnterpriseEntityLicenseLifecycleView::openEntityCreate);
    connect(m_lists[kLicenses].create, &QPushButton::clicked, this,
            &EnterpriseEntityLicenseLifecycleView::openLicenseCreate);
    m_spinner = new EnterpriseProgressIndicator(14, this);
    column->addWidget(m_spinner, 0, Qt::AlignLeft);
    m_error = registerErrorLabel(EnterpriseTextStyle::Caption, this);
    column->addWidget(m_error);

    // The widget connects to the model before its first refresh, so later changes are not missed
    // and the initial state is drawn at once.
    connect(model(), &RegisterScreenModel::changed, this, &EnterpriseEntityLicenseLifecycleView::refresh);
    refresh();
}

EnterpriseEntityLicenseLifecycleView::~EnterpriseEntityLicenseLifecycleView() = default;

void EnterpriseEntityLicenseLifecycleView::buildList(std::size_t kind, QVBoxLayout *column)
{
    const EntityLicenseListTexts &texts = kEntityLicenseLists[kind];
    List &list = m_lists[kind];
    auto *header = new QHBoxLayout();
    header->addWidget(
        plainLabel(QString::fromUtf8(texts.header), enterpriseFont(EnterpriseTextStyle::Headline), this));
    header->addStretch(1);
    list.create =
        new QPushButton(EnterpriseSymbols::icon(texts.symbol, palette().color(QPalette::ButtonText)),
                        QString::fromUtf8(texts.create), this);
    // Without the mutate right the create buttons are hidden. `permissionChanged` reapplies this.
    list.create->setHidden(!canMutate());
    header->addWidget(list.create);
    column->addLayout(header);
    list.empty = plainLabel(QString::fromUtf8(texts.empty), enterpriseFont(EnterpriseTextStyle::Body), this);
    setTextColor(list.empty, enterpriseSecondaryText(palette()));
    column->addWidget(list.empty);
    // This layout starts empty and is filled by `showRows` during `refresh`.
    list.rows.layout = new QVBoxLayout();
    list.rows.layout->setSpacing(10);
    column->addLayout(list.rows.layout);
}

void EnterpriseEntityLicenseLifecycleView::permissionChanged()
{
    // Applies the new right to both create buttons and forgets each list's rows.
    for (List &list : m_lists) {
        list.create->setHidden(!canMutate());
        forgetRows(list.rows);
    }
}

void EnterpriseEntityLicenseLifecycleView::setL0Jurisdictions(std::set<std::string> l0Jurisdictions)
{
    // Only stores the set. Sheets already open keep their own copy.
    m_l0Jurisdictions = std::move(l0Jurisdictions);
}

void EnterpriseEntityLicenseLifecycleView::refresh()
{
    const bool loading = model()->isLoading();
    for (std::size_t kind : {kEntities, kLicenses})
        m_lists[kind].empty->setVisible(model()->rows(kind).empty() && !loading);
    showRows(
        kEntities, m_lists[kEntities].rows,
        [](const RegisterRow &row) { return entityRow(recordOf<EnterpriseGlobalEntity>(row)); },
        [this](std::size_t index) { openEntityTransition(index); });
    showRows(
        kLicenses, m_lists[kLicenses].rows,
        [](const RegisterRow &row) { return licenseRow(recordOf<EnterpriseGlobalLicense>(row)); },
        [this](std::size_t index) { openLicenseTransition(index); });
    QPushButton *create = m_lists[kLicenses].create;
    // Enabling follows the model's `canCreate` for licences. The tooltip reflects only whether any
    // entity rows are loaded.
    create->setEnabled(model()->canCreate(kLicenses));
    create->setToolTip(model()->rows(kEntities).empty() ? QStringLiteral("请先建立海外实体")
                                                        : QStringLiteral("为已建实体登记许可证"));
    m_spinner->setVisible(loading);
    showRegisterError(m_error, model()->error());
}

void EnterpriseEntityLicenseLifecycleView::openEntityCreate()
{
    present(entityCreateSheet(m_actions, m_l0Jurisdictions));
}

void EnterpriseEntityLicenseLifecycleView::openLicenseCreate()
{
    const std::vector<RegisterRow> &entities = model()->rows(kEntities);
    // Returns without opening a sheet when no entities are loaded. Otherwise the picker defaults
    // to the first loaded entity.
    if (entities.empty())
        return;
    // The picker offers the entities as loaded when the sheet opens.
    present(licenseCreateSheet(m_actions, entities.front().id),
            [offered = model()->links("entities")](const std::string &) { return offered; });
}

void EnterpriseEntityLicenseLifecycleView::openEntityTransition(std::size_t index)
{
    // An index past the current rows is ignored and opens no sheet.
    if (index < model()->rows(kEntities).size())
        present(entityTransitionSheet(m_actions,
                                      recordOf<EnterpriseGlobalEntity>(model()->rows(kEntities)[index])));
}

void EnterpriseEntityLicenseLifecycleView::openLicenseTransition(std::size_t index)
{
    if (index < model()->rows(kLicenses).size())
        present(licenseTransitionSheet(m_actions,
                                       recordOf<EnterpriseGlobalLicense>(model()->rows(kLicenses)[index])));
}

EnterpriseGlobalProjectSheetRow enterpriseEntityLicenseRow()
{
    // The row's title, the right it checks, a factory that builds the view, and an updater that
    // pushes a new context into an existing view.
    return {"F04 · 海外实体与许可证", EnterpriseGlobalProjectRight::Mutate,
            [](const EnterpriseGlobalProjectContext &context, bool granted, QWidget *parent) -> QWidget * {
                return new EnterpriseEntityLicenseLifecycleView(
                    context.projectID, context.l0Jurisdictions, granted,
                    enterpriseGlobalLegalLifecycleActions(*context.model), parent);
            },
            [](QWidget *view, const EnterpriseGlobalProjectContext &context, bool granted) {
                // The cast is valid only for views built by the factory above.
                auto *entities = static_cast<EnterpriseEntityLicenseLifecycleView *>(view);
                entities->setL0Jurisdictions(context.l0Jurisdictions);
                entities->setCanMutate(granted);
            }};
}

} // namespace calderwick
