#include "RegisterRowListModel.h"

#include <algorithm>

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

void RegisterRowListModel::setRows(std::vector<Entry> entries)
{
    const std::size_t oldSize = m_entries.size();
    const std::size_t newSize = entries.size();
    std::size_t head = 0;
    while (head < oldSize && head < newSize && sameRecord(m_entries[head], entries[head]))
        ++head;
    std::size_t tail = 0;
    while (tail < oldSize - head && tail < newSize - head &&
           sameRecord(m_entries[oldSize - 1 - tail], entries[newSize - 1 - tail]))
        ++tail;

    // The records kept at both ends: replaced, and redrawn only where they show otherwise.
    std::vector<int> changed;
    const auto keep = [&](std::size_t oldRow, std::size_t newRow) {
        if (!m_entries[oldRow].row.showsSameAs(entries[newRow].row))
            changed.push_back(static_cast<int>(newRow));
        m_entries[oldRow] = std::move(entries[newRow]);
    };
    for (std::size_t row = 0; row < head; ++row)
        keep(row, row);
    for (std::size_t offset = 1; offset <= tail; ++offset)
        keep(oldSize - offset, newSize - offset);

    const std::size_t removed = oldSize - head - tail;
    const std::size_t inserted = newSize - head - tail;
    if (removed > 0) {
        beginRemoveRows({}, static_cast<int>(head), static_cast<int>(head + removed - 1));
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(head),
                        m_entries.begin() + static_cast<std::ptrdiff_t>(head + removed));
        endRemoveRows();
    }
    if (inserted > 0) {
        beginInsertRows({}, static_cast<int>(head), static_cast<int>(head + inserted - 1));
        m_entries.insert(
            m_entries.begin() + static_cast<std::ptrdiff_t>(head),
            std::make_move_iterator(entries.begin() + static_cast<std::ptrdiff_t>(head)),
            std::make_move_iterator(entries.begin() + static_cast<std::ptrdiff_t>(head + inserted)));
        endInsertRows();
    }
    for (int row : changed)
        emit dataChanged(index(row), index(row));
}

int RegisterRowListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant RegisterRowListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const RegisterRow &row = m_entries[static_cast<std::size_t>(index.row())].row;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return QString::fromStdString(row.title);
    case FactsRole:
        return QString::fromStdString(row.facts);
    case StatusRole:
        return QString::fromStdString(m_statuses.labelOf(row.statusCode));
    case VersionRole:
        return QString::fromStdString(registerVersionLine(row.version));
    case AlarmRole:
        return row.alarm;
    default:
        return {};
    }
}

} // namespace calderwick
