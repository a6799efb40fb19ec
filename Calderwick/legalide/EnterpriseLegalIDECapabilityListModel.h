#pragma once

#include "Brannoway/legalide/EnterpriseLegalIDE.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include <optional>
#include <vector>

namespace calderwick {

/// The rows of the legal IDE's catalogue. A capability that is not executable is listed but
/// disabled: it cannot be selected, and it carries the badge "不可用".
class EnterpriseLegalIDECapabilityListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role
    {
        /// The description, or the code when there is none.
        DetailRole = Qt::UserRole + 1,
        /// "不可用" for a capability that is not executable, else empty.
        BadgeRole,
    };

    using QAbstractListModel::QAbstractListModel;

    /// Replaces the rows; the same list again changes nothing.
    void setCapabilities(std::vector<brannoway::EnterpriseLegalIDECapability> capabilities);
    [[nodiscard]] const std::vector<brannoway::EnterpriseLegalIDECapability> &capabilities() const
    {
        return m_capabilities;
    }
    /// The row of a record equal to `capability`, if listed.
    [[nodiscard]] std::optional<int> rowOf(const brannoway::EnterpriseLegalIDECapability &capability) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    std::vector<brannoway::EnterpriseLegalIDECapability> m_capabilities;
};

/// Draws a catalogue row: the name in medium weight with the badge at the trailing end, and
/// under it the detail in the secondary colour, at most two lines. Text is drawn as plain text.
class EnterpriseLegalIDECapabilityDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace calderwick
