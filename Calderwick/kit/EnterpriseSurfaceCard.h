#pragma once

#include <QMargins>
#include <QString>
#include <QWidget>

#include <optional>
#include <string>

class QLabel;

namespace calderwick {

/// A card around content that the caller builds: a header with an accent symbol badge, the
/// title and an optional subtitle, then the content, on the window background with a fine
/// border and a faint shadow. It stretches to the width it is given.
class EnterpriseSurfaceCard final : public QWidget
{
    Q_OBJECT

public:
    /// Takes `content` as its child.
    EnterpriseSurfaceCard(const QString &title, std::string symbol, const std::optional<QString> &subtitle,
                          QWidget *content, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *content() const { return m_content; }
    /// The subtitle label, or null when the card has none.
    [[nodiscard]] QLabel *subtitleLabel() const { return m_subtitle; }
    /// The room the widget keeps around the card's body for its shadow; layouts that space
    /// cards by their visible bodies take it into account.
    static QMargins shadowRoom();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_content;
    QLabel *m_subtitle = nullptr;
};

} // namespace calderwick
