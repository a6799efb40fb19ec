#pragma once

#include "Brannoway/cases/EnterpriseCase.h"
#include "Calderwick/cases/EnterpriseCasesActions.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class QPushButton;

namespace calderwick {

class EnterpriseCaseAccessAdministrationView;
class WorkspaceModel;

/// The sheet that shows one case as the service returned it when the sheet was asked for; it
/// loads nothing and never changes the case it shows. "编辑案件" hands the case back through
/// `onEdit`; "案件授权", offered only while the signed-in profile is the company owner's, opens
/// the case access sheet for exactly this case.
class EnterpriseCaseDetailView final : public QDialog
{
    Q_OBJECT

public:
    /// `model` must outlive the sheet.
    EnterpriseCaseDetailView(brannoway::EnterpriseCase item, WorkspaceModel *model,
                             EnterpriseCaseAccessActions accessActions, std::function<void()> onEdit,
                             QWidget *parent = nullptr);

    [[nodiscard]] const brannoway::EnterpriseCase &item() const { return m_item; }
    /// The value texts of the seven attribute rows, in order.
    [[nodiscard]] QStringList attributeValues() const;
    [[nodiscard]] QLabel *lawsuitRequestLabel() const { return m_lawsuitRequest; }
    [[nodiscard]] QLabel *descriptionLabel() const { return m_description; }
    [[nodiscard]] QPushButton *accessButton() const { return m_access; }
    [[nodiscard]] QPushButton *editButton() const { return m_edit; }
    [[nodiscard]] QPushButton *closeButton() const { return m_close; }
    [[nodiscard]] EnterpriseCaseAccessAdministrationView *accessAdministration() const;

private:
    QLayout *buildAttributes();
    QWidget *buildTextBox(const QString &title, const QString &text, QLabel *&label);
    void apply();
    void openAccessAdministration();

    brannoway::EnterpriseCase m_item;
    WorkspaceModel *m_model;
    EnterpriseCaseAccessActions m_accessActions;
    std::function<void()> m_onEdit;
    std::vector<QLabel *> m_values;
    QLabel *m_lawsuitRequest = nullptr;
    QLabel *m_description = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_access = nullptr;
    QPushButton *m_edit = nullptr;
    QPointer<EnterpriseCaseAccessAdministrationView> m_accessAdministration;
};

} // namespace calderwick
