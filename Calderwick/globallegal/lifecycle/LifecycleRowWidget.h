#pragma once

#include "Calderwick/globallegal/lifecycle/LifecycleRowContent.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;

namespace calderwick {

class EnterpriseSymbolView;

/// A row of a lifecycle register: the symbol, the title in headline size with its lines under
/// it, and, when offered, a small "更新" button at the end. Texts are plain text.
class LifecycleRowWidget final : public QWidget
{
    Q_OBJECT

public:
    LifecycleRowWidget(const LifecycleRowContent &content, bool offersUpdate, QWidget *parent = nullptr);

    [[nodiscard]] EnterpriseSymbolView *symbol() const { return m_symbol; }
    [[nodiscard]] QLabel *titleLabel() const { return m_title; }
    [[nodiscard]] const std::vector<QLabel *> &lineLabels() const { return m_lines; }
    /// None when not offered.
    [[nodiscard]] QPushButton *updateButton() const { return m_update; }

signals:
    void updateClicked();

private:
    EnterpriseSymbolView *m_symbol = nullptr;
    QLabel *m_title = nullptr;
    std::vector<QLabel *> m_lines;
    QPushButton *m_update = nullptr;
};

} // namespace calderwick
