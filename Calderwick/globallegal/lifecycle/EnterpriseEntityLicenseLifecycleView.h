#pragma once

#include "Calderwick/globallegal/lifecycle/EnterpriseGlobalLegalLifecycleActions.h"
#include "Calderwick/globallegal/lifecycle/LifecycleRegisterView.h"

#include <array>
#include <set>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace calderwick {

class EnterpriseProgressIndicator;

/// The register of overseas entities and their licences (F04) of one outbound project: the
/// entities with "新增实体" (write only), then the licences with "新增许可证" (write only, off
/// until an entity is loaded), each list with its empty text once a load has ended and a row
/// per record with "更新" when writing is allowed; the spinner and the red line of a failed load
/// at the foot. The first time it is shown it loads both lists, the entities first; each
/// successful write loads both again, superseding a load still running, and the record a write
/// returns is not used. The four sheets are modal children of the view.
class EnterpriseEntityLicenseLifecycleView final : public LifecycleRegisterView
{
    Q_OBJECT

public:
    EnterpriseEntityLicenseLifecycleView(std::string projectID, std::set<std::string> l0Jurisdictions,
                                         bool canMutate, const EnterpriseGlobalLegalLifecycleActions &actions,
                                         QWidget *parent = nullptr);
    ~EnterpriseEntityLicenseLifecycleView() override;

    /// The jurisdictions without a valid pack, for the entity create sheets opened from now on.
    void setL0Jurisdictions(std::set<std::string> l0Jurisdictions);
    [[nodiscard]] const std::set<std::string> &l0Jurisdictions() const { return m_l0Jurisdictions; }

    /// The create buttons of the entities and of the licences; none without write permission.
    [[nodiscard]] QPushButton *createEntityButton() const
    {
        return canMutate() ? m_lists[0].create : nullptr;
    }
    [[nodiscard]] QPushButton *createLicenseButton() const
    {
        return canMutate() ? m_lists[1].create : nullptr;
    }
    [[nodiscard]] QLabel *entityEmptyText() const { return m_lists[0].empty; }
    [[nodiscard]] QLabel *licenseEmptyText() const { return m_lists[1].empty; }
    [[nodiscard]] const std::vector<LifecycleRowWidget *> &entityRows() const { return m_lists[0].rows.rows; }
    [[nodiscard]] const std::vector<LifecycleRowWidget *> &licenseRows() const
    {
        return m_lists[1].rows.rows;
    }
    [[nodiscard]] EnterpriseProgressIndicator *spinner() const { return m_spinner; }
    [[nodiscard]] QLabel *errorLine() const { return m_error; }

    void openEntityCreate();
    void openLicenseCreate();
    void openEntityTransition(std::size_t index);
    void openLicenseTransition(std::size_t index);

private:
    /// One list of the register: its header's create button, its empty text and its rows.
    struct List
    {
        QPushButton *create = nullptr;
        QLabel *empty = nullptr;
        RowColumn rows;
    };

    void buildList(std::size_t kind, QVBoxLayout *column);
    void permissionChanged() override;
    void refresh();

    EnterpriseGlobalLegalLifecycleActions m_actions;
    std::set<std::string> m_l0Jurisdictions;
    std::array<List, 2> m_lists;
    EnterpriseProgressIndicator *m_spinner = nullptr;
    QLabel *m_error = nullptr;
};

/// The register's sheets are the kernel's editor sheet over their descriptions.
using EnterpriseGlobalEntityCreateView = RegisterEditorSheet;
using EnterpriseGlobalEntityTransitionView = RegisterEditorSheet;
using EnterpriseGlobalLicenseCreateView = RegisterEditorSheet;
using EnterpriseGlobalLicenseTransitionView = RegisterEditorSheet;

struct EnterpriseGlobalProjectSheetRow;

/// The entity and licence register's row of the project sheet, written under the sheet's own
/// right; the project's L0 jurisdictions follow the project.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterpriseEntityLicenseRow();

} // namespace calderwick
