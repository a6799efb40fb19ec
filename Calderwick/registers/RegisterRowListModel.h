#pragma once

#include "Calderwick/registers/RegisterKind.h"

#include <QAbstractListModel>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace calderwick {

/// The rows of a register list: the kinds given to it, one after another in ascending order.
/// `setRows` replaces one kind's rows in place: rows that show the same are left alone (they
/// take the new record), a changed row is one `dataChanged`, and only the stretch between the
/// unchanged ends is removed and inserted; the other kinds' rows are not touched. The texts a
/// row shows are made when the row is taken in, so drawing and measuring only read them.
class RegisterRowListModel : public QAbstractListModel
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
        /// The row's own content (setRowContent); none without one.
        ContentRole,
    };

    struct Entry
    {
        std::size_t kind = 0;
        RegisterRow row;
    };

    /// What a row shows when its family draws the row itself, made from the record when the row
    /// is taken in: a kept row whose content is not equal to the new one is made again.
    using RowContent = std::function<QVariant(std::size_t kind, const RegisterRow &row)>;

    RegisterRowListModel(const LabelTable &statuses, QObject *parent = nullptr);

    /// The version line names the status code as received ("pending · v3") and no status label
    /// is shown; set before the first rows are taken.
    void setStatusInVersionLine(bool inVersionLine) { m_statusInVersionLine = inVersionLine; }
    /// The review note of the version line; set before the first rows are taken.
    void setVersionNote(std::string note) { m_versionNote = std::move(note); }
    /// The rows' own content; set before the first rows are taken.
    void setRowContent(RowContent content) { m_rowContent = std::move(content); }
    [[nodiscard]] const QVariant &rowContent(int row) const
    {
        return m_items.at(static_cast<std::size_t>(row)).content;
    }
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
        QVariant content;
    };

    [[nodiscard]] QVariant contentOf(std::size_t kind, const RegisterRow &row) const;
    [[nodiscard]] Item itemOf(std::size_t kind, const RegisterRow &row, QVariant content) const;

    const LabelTable &m_statuses;
    bool m_statusInVersionLine = false;
    std::string m_versionNote = "仅人工复核";
    RowContent m_rowContent;
    std::vector<Item> m_items;
};

/// A register list whose rows carry a content of the family's own, made by `make` from each
/// record (and compared with `==`), for a family that draws its rows itself. A content with a
/// `title` gives the row's text.
template <typename Content> class RegisterContentListModel final : public RegisterRowListModel
{
public:
    using Make = std::function<Content(std::size_t kind, const RegisterRow &row)>;

    RegisterContentListModel(const LabelTable &statuses, Make make, QObject *parent = nullptr)
        : RegisterRowListModel(statuses, parent)
    {
        setRowContent([make = std::move(make)](std::size_t kind, const RegisterRow &row) {
            return QVariant::fromValue(make(kind, row));
        });
    }

    [[nodiscard]] const Content &content(int row) const
    {
        return *static_cast<const Content *>(rowContent(row).constData());
    }

    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if constexpr (requires(const Content &shown) { shown.title; }) {
            if (index.isValid() && index.row() < rowCount() &&
                (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
                return QString::fromStdString(content(index.row()).title);
        }
        return RegisterRowListModel::data(index, role);
    }
};

/// The version line of a row: "v", the version in decimal, " · " and the review note.
[[nodiscard]] std::string registerVersionLine(std::int64_t version, const std::string &note = "仅人工复核");

} // namespace calderwick
