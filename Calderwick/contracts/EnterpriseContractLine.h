#pragma once

#include "Brannoway/contracts/EnterpriseContract.h"

#include <QFrame>
#include <QString>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QToolButton;

namespace calderwick {

class EnterpriseOneLineLabel;

/// One contract of the ledger: the contract's title, its one-line summary and the menu of
/// every contract action. The row only reports a choice to the action it was given; every
/// item is offered whatever the contract's status.
class EnterpriseContractLine final : public QFrame
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> edit;
        std::function<void()> analyze;
        std::function<void()> review;
        std::function<void()> summary;
        std::function<void()> details;
        std::function<void()> reviews;
        std::function<void()> sign;
        std::function<void()> signatures;
        std::function<void()> remove;
    };

    EnterpriseContractLine(brannoway::EnterpriseContract contract, Actions actions,
                           QWidget *parent = nullptr);

    [[nodiscard]] const brannoway::EnterpriseContract &contract() const { return m_contract; }
    /// The summary line: see `contractLineDetail`.
    [[nodiscard]] QString detail() const;
    [[nodiscard]] QLabel *titleLabel() const { return m_title; }
    [[nodiscard]] EnterpriseOneLineLabel *detailLabel() const { return m_detail; }
    [[nodiscard]] QToolButton *menuButton() const { return m_menuButton; }
    [[nodiscard]] QMenu *menu() const { return m_menu; }
    /// "删除合同", for the ledger to hold back while the contract's delete runs.
    [[nodiscard]] QAction *removeAction() const { return m_remove; }

private:
    void buildMenu();

    brannoway::EnterpriseContract m_contract;
    Actions m_actions;
    QLabel *m_title;
    EnterpriseOneLineLabel *m_detail;
    QToolButton *m_menuButton;
    QMenu *m_menu;
    QAction *m_remove = nullptr;
};

} // namespace calderwick
