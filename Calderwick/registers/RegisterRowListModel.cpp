#include "RegisterRowListModel.h"

#include <algorithm>
#include <iterator>

namespace calderwick {

namespace {

bool sameRecord(const RegisterRowListModel::Entry &a, const RegisterRowListModel::Entry &b)
{
    return a.kind == b.kind && a.row.id == b.row.id;
}

} // namespace

std::string registerVersionLine(std::int64_t version)
{
    return "v" + std::to_string(version) + " · 仅人工复核";
}

RegisterRowListModel::RegisterRowListModel(const LabelTable &statuses, QObject *parent)
    : QAbstractListModel(parent)
    , m_statuses(statuses)
{
}

RegisterRowListModel::Item RegisterRowListModel::itemOf(Entry entry) const
{
    Item item;
    const RegisterRow &row = entry.row;
    item.title = QString::fromStdString(row.title);
    item.facts = QString::fromStdString(row.facts);
    item.status = QString::fromStdString(m_statuses.labelOf(row.statusCode));
    item.version = QString::fromStdString(registerVersionLine(row.version));
    item.entry = std::move(entry);
    return item;
}

void RegisterRowListModel::setRows(std::vector<Entry> entries)
{
    const std::size_t oldSize = m_items.size();
    const std::size_t newSize = entries.size();
    std::size_t head = 0;
    while (head < oldSize && head < newSize && sameRecord(m_items[head].entry, entries[head]))
        ++head;
    std::size_t tail = 0;
    while (tail < oldSize - head && tail < newSize - head &&
           sameRecord(m_items[oldSize - 1 - tail].entry, entries[newSize - 1 - tail]))
        ++tail;

    // The records kept at both ends: a row that shows the same keeps its texts and takes the
    // new record; one that shows otherwise is made again and redrawn.
    std::vector<int> changed;
    const auto keep = [&](std::size_t oldRow, std::size_t newRow) {
        Item &item = m_items[oldRow];
        if (item.entry.row.showsSameAs(entries[newRow].row)) {
            item.entry = std::move(entries[newRow]);
        } else {
            item = itemOf(std::move(entries[newRow]));
            changed.push_back(static_cast<int>(newRow));
        }
    };
    for (std::size_t row = 0; row < head; ++row)
        keep(row, row);
    for (std::size_t offset = 1; offset <= tail; ++offset)
        keep(oldSize - offset, newSize - offset);

    const std::size_t removed = oldSize - head - tail;
    const std::size_t inserted = newSize - head - tail;
    if (removed > 0) {
        beginRemoveRows({}, static_cast<int>(head), static_cast<int>(head + removed - 1));
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(head),
                      m_items.begin() + static_cast<std::ptrdiff_t>(head + removed));
        endRemoveRows();
    }
    if (inserted > 0) {
        std::vector<Item> made;
        made.reserve(inserted);
        for (std::size_t row = head; row < head + inserted; ++row)
            made.push_back(itemOf(std::move(entries[row])));
        beginInsertRows({}, static_cast<int>(head), static_cast<int>(head + inserted - 1));
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(head),
                       std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
        endInsertRows();
    }
    for (int row : changed)
        emit dataChanged(index(row), index(row));
}

int RegisterRowListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant RegisterRowListModel::data(const QModelIndex &index, int role) const
{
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
    default:
        return {};
    }
}

} // namespace calderwick
