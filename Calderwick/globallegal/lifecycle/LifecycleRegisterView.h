#pragma once

#include "Calderwick/globallegal/lifecycle/LifecycleRowContent.h"
#include "Calderwick/registers/RegisterEditorSheet.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QVBoxLayout;

namespace calderwick {

class LifecycleRowWidget;
class RegisterScreenModel;

/// What the lifecycle registers share: their lists on a register screen model (numbered loads,
/// the first show loads), a column of widget rows per list made again only when the list was
/// replaced, and one sheet at a time, a modal child of the view, whose successful write loads
/// the lists again.
class LifecycleRegisterView : public QWidget
{
    Q_OBJECT

public:
    ~LifecycleRegisterView() override;

    [[nodiscard]] RegisterScreenModel *model() const { return m_model; }
    /// The open sheet, if any.
    [[nodiscard]] RegisterEditorSheet *sheet() const { return m_sheet; }

    /// The embedding screen's new write permission: the create buttons and the rows' "更新"
    /// follow it, from the lists held; nothing is loaded and an open sheet stays.
    void setCanMutate(bool canMutate);

protected:
    /// The rows of one list and the revision of the list they show.
    struct RowColumn
    {
        QVBoxLayout *layout = nullptr;
        std::vector<LifecycleRowWidget *> rows;
        std::optional<std::uint64_t> shownRevision;
    };

    LifecycleRegisterView(std::shared_ptr<const RegisterDescription> description, std::string projectID,
                          bool canMutate, QWidget *parent);

    [[nodiscard]] const std::string &projectID() const { return m_projectID; }
    [[nodiscard]] bool canMutate() const { return m_canMutate; }

    /// Makes the rows of the kind `kind` again when its list was replaced since `column` last
    /// showed it: `content` gives what a row shows, `update` runs on a row's "更新" with the
    /// row's index.
    void showRows(std::size_t kind, RowColumn &column,
                  const std::function<LifecycleRowContent(const RegisterRow &)> &content,
                  const std::function<void(std::size_t)> &update);
    /// Shows or hides the view's create buttons for `canMutate()` and makes its rows again.
    virtual void permissionChanged() = 0;
    /// Makes the rows of `column` again at the next `showRows`.
    static void forgetRows(RowColumn &column) { column.shownRevision.reset(); }

    /// Opens a sheet of `description` unless one is open; its link pickers offer `links`.
    void present(std::shared_ptr<const RegisterDescription> description,
                 RegisterFormView::LinkSource links = {});

private:
    std::string m_projectID;
    bool m_canMutate;
    RegisterScreenModel *m_model = nullptr;
    QPointer<RegisterEditorSheet> m_sheet;
};

} // namespace calderwick
