/*
 * Builds the ledger row for one contract: a signature symbol, the contract's title, its one-line
 * summary and an ellipsis button that opens a menu of contract actions. The row holds its own copy
 * of the contract and of the `Actions` callbacks. Each menu item only calls the matching callback.
 * The constructor fills the menu through `buildMenu` and then attaches it to the button.
 * `buildMenu` also keeps the delete item in `m_remove`, so the ledger can reach it through
 * `removeAction()`.
 */
#include "EnterpriseContractLine.h"

#include "Calderwick/contracts/EnterpriseContractsLogic.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterpriseOneLineLabel.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseRowTitle.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace calderwick {

namespace {

constexpr int kContractLineSymbolSize = 18;
constexpr int kMenuSymbolSize = 20;

} // namespace

// `m_title` reads `m_contract.title`, which works only because `m_contract` is declared, and so
// initialised, before `m_title`; reordering the fields would make it read a moved-from or unbuilt
// contract.
EnterpriseContractLine::EnterpriseContractLine(brannoway::EnterpriseContract contract, Actions actions,
                                               QWidget *parent)
    : QFrame(parent)
    , m_contract(std::move(contract))
    , m_actions(std::move(actions))
    , m_title(new EnterpriseRowTitle(QString::fromStdString(m_contract.title),
                                     enterpriseFont(EnterpriseTextStyle::Body, QFont::Medium), this))
    , m_detail(new EnterpriseOneLineLabel(this))
    , m_menuButton(new QToolButton(this))
    , m_menu(new QMenu(this))
{
    m_detail->setFont(enterpriseFont(EnterpriseTextStyle::Caption));
    // The label gets the whole summary computed from the stored contract; the label decides how
    // much of it fits.
    m_detail->setFullText(detail());
    setTextColor(m_detail, enterpriseSecondaryText(palette()));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(kSpace3);
    texts->addWidget(m_title);
    texts->addWidget(m_detail);

    // Fills `m_menu` and sets `m_remove`; both must exist before the menu is handed to the button
    // below.
    buildMenu();
    m_menuButton->setAutoRaise(true);
    m_menuButton->setIcon(EnterpriseSymbols::icon("ellipsis.circle", palette().color(QPalette::ButtonText)));
    m_menuButton->setIconSize(QSize(kMenuSymbolSize, kMenuSymbolSize));
    // InstantPopup opens the menu on a press of the button itself, so the button has no click
    // action of its own.
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setMenu(m_menu);
    m_menuButton->setToolTip(QStringLiteral("合同操作"));
    m_menuButton->setAccessibleName(QStringLiteral("合同操作"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, kSpace5, 0, kSpace5);
    layout->setSpacing(kSpace14);
    layout->addWidget(
        new EnterpriseSymbolView("signature", kContractLineSymbolSize, EnterprisePalette::accent(), this));
    // The summary may be cut to the room left beside the menu, never the menu.
    layout->addLayout(texts, 1);
    layout->addWidget(m_menuButton);
}

QString EnterpriseContractLine::detail() const
{
    return contractLineDetail(m_contract);
}

void EnterpriseContractLine::buildMenu()
{
    const auto add = [this](const QString &title, const std::function<void()> &action) {
        // Each item calls its own copy of the callback. Passing `this` as context ties the
        // connection to the row, so it goes away with the row.
        return m_menu->addAction(title, this, [action] { action(); });
    };
    add(QStringLiteral("编辑"), m_actions.edit);
    add(QStringLiteral("合同详情"), m_actions.details);
    add(QStringLiteral("合同分析"), m_actions.analyze);
    add(QStringLiteral("发起法律审查"), m_actions.review);
    add(QStringLiteral("审核记录"), m_actions.reviews);
    add(QStringLiteral("审查摘要"), m_actions.summary);
    add(QStringLiteral("发起签署"), m_actions.sign);
    add(QStringLiteral("签署状态"), m_actions.signatures);
    m_menu->addSeparator();
    // The delete item is kept after a separator so the ledger can disable it while a delete is
    // under way.
    m_remove = add(QStringLiteral("删除合同"), m_actions.remove);
    // Only this item gets an icon: a red "xmark".
    m_remove->setIcon(EnterpriseSymbols::icon("xmark", enterpriseSystemRed()));
}

} // namespace calderwick
