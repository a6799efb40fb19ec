#pragma once

#include "Calderwick/registers/RegisterKind.h"

#include <QAbstractListModel>
#include <QString>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace calderwick {

/// The rows of a register list: the kinds given to it, one after another in ascending order.
/// `setRows` replaces one kind's rows in place: rows that show the same are left alone (they
/// take the new record), a changed row is one `dataChanged`, and only the stretch between the
/// unchanged ends is removed and inserted; the other kinds' rows are not touched. The texts a
/// row shows are made when the row is taken in, so drawing and measuring only read them.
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
        /// The kind's index, as an unsigned integer.
        KindRole,
    };

    struct Entry
    {
        std::size_t kind = 0;
        RegisterRow row;
    };

    RegisterRowListModel(const LabelTable &statuses, QObject *parent = nullptr);

    /// The version line names the status code as received ("pending · v3") and no status label
    /// is shown; set before the first rows are taken.
    void setStatusInVersionLine(bool inVersionLine) { m_statusInVersionLine = inVersionLine; }
    /// The review note of the version line; set before the first rows are taken.
    void setVersionNote(std::string note) { m_versionNote = std::move(note); }
    void setRows(std::size_t kind, const std::vector<RegisterRow> &rows);
    [[nodiscard]] const Entry &entry(int row) const
    {
        return m_items.at(static_cast<std::size_t>(row)).entry;
    }

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    /// An entry and the texts its row shows.
    struct Item
    {
        Entry entry;
        QString title;
        QString facts;
        QString status;
        QString version;
    };

    [[nodiscard]] Item itemOf(std::size_t kind, const RegisterRow &row) const;

    const LabelTable &m_statuses;
    bool m_statusInVersionLine = false;
    std::string m_versionNote = "仅人工复核";
    std::vector<Item> m_items;
};

/// The version line of a row: "v", the version in decimal, " · " and the review note.
[[nodiscard]] std::string registerVersionLine(std::int64_t version, const std::string &note = "仅人工复核");

} // namespace calderwick
