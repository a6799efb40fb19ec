/*
 * Keeps the rows of all register kinds in one flat list, each kind's items contiguous and in
 * ascending kind order, and serves them to views through custom roles. setRows replaces one kind's
 * block by matching row ids from both ends. Unchanged items stay in place, altered ones get
 * dataChanged, and only the differing middle is removed and reinserted. itemOf precomputes the
 * texts the delegate draws, and an optional content callback supplies ContentRole and decides
 * whether a kept row has changed.
 */
#include "RegisterRowListModel.h"

#include <algorithm>
#include <iterator>

namespace calderwick {

std::string registerVersionLine(std::int64_t version, const std::string &note)
{
    // Version 3 with note "n" gives "v3 · n".
    return "v" + std::to_string(version) + " · " + note;
}

RegisterRowListModel::RegisterRowListModel(const LabelTable &statuses, QObject *parent)
    : QAbstractListModel(parent)
    , m_statuses(statuses)
{
}

QVariant RegisterRowListModel::contentOf(std::size_t kind, const RegisterRow &row) const
{
    return m_rowContent ? m_rowContent(kind, row) : QVariant();
}

RegisterRowListModel::Item RegisterRowListModel::itemOf(std::size_t kind, const RegisterRow &row,
                                                        QVariant content) const
{
    Item item;
    item.entry = {kind, row};
    item.content = std::move(content);
    item.title = QString::fromStdString(row.title);
    item.facts = QString::fromStdString(row.facts);
    // A non-empty detail replaces the version line. Otherwise, with the status-in-version option,
    // the raw status code and version become the line (code "A", version 7 gives "A · v7") and the
    // status text stays empty. Only in the last case is the status label looked up.
    if (!row.detail.empty()) {
        item.version = QString::fromStdString(row.detail);
    } else if (m_statusInVersionLine) {
        item.version = QString::fromStdString(row.statusCode + " · v" + std::to_string(row.version));
    } else {
        item.status = QString::fromStdString(m_statuses.labelOf(row.statusCode));
        item.version = QString::fromStdString(registerVersionLine(row.version, m_versionNote));
    }
    return item;
}

void RegisterRowListModel::setRows(std::size_t kind, const std::vector<RegisterRow> &rows)
{
    // partition_point relies on m_items being ordered by kind. start is the first item of this
    // kind or later, stop ends this kind's block, and for a kind with no items both meet where its
    // block belongs.
    const auto start = std::partition_point(m_items.begin(), m_items.end(),
                                            [kind](const Item &item) { return item.entry.kind < kind; });
    const auto stop = std::partition_point(start, m_items.end(),
                                           [kind](const Item &item) { return item.entry.kind == kind; });
    const auto first = static_cast<std::size_t>(start - m_items.begin());
    const auto oldSize = static_cast<std::size_t>(stop - start);
    const std::size_t newSize = rows.size();
    std::size_t head = 0;
    // head counts the ids that match from the front. The tail count is capped by what head left on
    // both sides, so the two runs never overlap. For old ids a,b,c,d and new ids a,x,d, head is 1
    // and tail is 1, so 2 items are removed and 1 is inserted at first+1.
    while (head < oldSize && head < newSize && m_items[first + head].entry.row.id == rows[head].id)
        ++head;
    std::size_t tail = 0;
    while (tail < oldSize - head && tail < newSize - head &&
           m_items[first + oldSize - 1 - tail].entry.row.id == rows[newSize - 1 - tail].id)
        ++tail;

    // The records kept at both ends: a row that shows the same keeps its texts and takes the
    // new record; one that shows otherwise is made again and redrawn.
    std::vector<int> changed;
    const auto keep = [&](std::size_t oldRow, std::size_t newRow) {
        Item &item = m_items[first + oldRow];
        QVariant content = contentOf(kind, rows[newRow]);
        // A row that displays the same and has equal content only takes the new record, with no
        // signal. Otherwise it is rebuilt and queued for dataChanged.
        if (item.entry.row.showsSameAs(rows[newRow]) && item.content == content) {
            item.entry.row.record = rows[newRow].record;
        } else {
            item = itemOf(kind, rows[newRow], std::move(content));
            // The index uses the new position, which is valid once the removals and insertions
            // below have run; that is why the signals are sent last.
            changed.push_back(static_cast<int>(first + newRow));
        }
    };
    for (std::size_t row = 0; row < head; ++row)
        keep(row, row);
    for (std::size_t offset = 1; offset <= tail; ++offset)
        keep(oldSize - offset, newSize - offset);

    const std::size_t at = first + head;
    const std::size_t removed = oldSize - head - tail;
    const std::size_t inserted = newSize - head - tail;
    if (removed > 0) {
        beginRemoveRows({}, static_cast<int>(at), static_cast<int>(at + removed - 1));
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(at),
                      m_items.begin() + static_cast<std::ptrdiff_t>(at + removed));
        endRemoveRows();
    }
    if (inserted > 0) {
        // The new items are built before beginInsertRows, so the content callback runs outside the
        // insert bracket.
        std::vector<Item> made;
        made.reserve(inserted);
        for (std::size_t row = head; row < head + inserted; ++row)
            made.push_back(itemOf(kind, rows[row], contentOf(kind, rows[row])));
        beginInsertRows({}, static_cast<int>(at), static_cast<int>(at + inserted - 1));
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at),
                       std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
        endInsertRows();
    }
    for (int row : changed)
        emit dataChanged(index(row), index(row));
}

int RegisterRowListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list, so any valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant RegisterRowListModel::data(const QModelIndex &index, int role) const
{
    // Invalid or out-of-range indexes give an empty QVariant for every role.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Item &item = m_items[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return item.title;
    case FactsRole:
        return item.facts;
    case StatusRole:
        return item.status;
    case VersionRole:
        return item.version;
    case AlarmRole:
        return item.entry.row.alarm;
    case KindRole:
        // The kind is stored as qulonglong, matching the delegate's toULongLong read.
        return QVariant::fromValue<qulonglong>(item.entry.kind);
    case ContentRole:
        return item.content;
    default:
        return {};
    }
}

} // namespace calderwick
