#pragma once

#include "Calderwick/registers/RegisterKind.h"

#include <QAbstractListModel>

#include <cstddef>
#include <vector>

namespace calderwick {

/// The rows of a register list: the kinds given to it, one after another. `setRows` updates in
/// place: rows that show the same are left alone, a changed row is one `dataChanged`, and only
/// the stretch between the unchanged ends is removed and inserted.
class RegisterRowListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role
    {
        FactsRole = Qt::UserRole + 1,
        StatusRole,
        VersionRole,
        AlarmRole,
    };

    struct Entry
    {
        std::size_t kind = 0;
        RegisterRow row;
    };

    RegisterRowListModel(const LabelTable &statuses, QObject *parent = nullptr);

    void setRows(std::vector<Entry> entries);
    [[nodiscard]] const std::vector<Entry> &entries() const { return m_entries; }
    [[nodiscard]] const Entry &entry(int row) const { return m_entries.at(static_cast<std::size_t>(row)); }

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    const LabelTable &m_statuses;
    std::vector<Entry> m_entries;
};

/// The version line of a row: "v", the version in decimal, " · 仅人工复核".
[[nodiscard]] std::string registerVersionLine(std::int64_t version);

} // namespace calderwick
