#pragma once

#include <QString>
#include <QWidget>

#include <string>

class QLabel;

namespace calderwick {

class EnterpriseSymbolView;

/// The panel that stands where a screen's content would be when there is none to show: a
/// large symbol above a title and a description, centred. Texts are shown as plain text.
class EnterpriseContentUnavailableView final : public QWidget
{
    Q_OBJECT

public:
    EnterpriseContentUnavailableView(std::string symbol, const QString &title, const QString &description,
                                     QWidget *parent = nullptr);

    [[nodiscard]] EnterpriseSymbolView *symbolView() const { return m_symbol; }
    [[nodiscard]] QLabel *titleLabel() const { return m_title; }
    [[nodiscard]] QLabel *descriptionLabel() const { return m_description; }

private:
    EnterpriseSymbolView *m_symbol;
    QLabel *m_title;
    QLabel *m_description;
};

} // namespace calderwick
