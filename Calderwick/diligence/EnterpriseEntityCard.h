#pragma once

#include <QMargins>
#include <QWidget>

class QVBoxLayout;

namespace calderwick {

/// The frame of one subject or record of the diligence workbench: its content stacked at the
/// leading edge, 10 apart, 16 in from a rounded body on the desktop's control background with a
/// fine separator border and a deep-ink shadow. The card takes the width it is given and the
/// height of its content. An interactive card (one the user can act on) only casts a deeper
/// shadow. The widget keeps `shadowRoom()` around the body for the shadow.
class EnterpriseEntityCard final : public QWidget
{
    Q_OBJECT

public:
    explicit EnterpriseEntityCard(bool isInteractive, QWidget *parent = nullptr);

    /// Takes `content` as a child, below what the card holds already.
    void addContent(QWidget *content);
    /// The stack the content stands in, for callers that add rows of their own.
    [[nodiscard]] QVBoxLayout *contentLayout() const { return m_content; }

    [[nodiscard]] bool isInteractive() const { return m_interactive; }
    void setInteractive(bool interactive);

    /// The opacity of the deep-ink shadow.
    static qreal shadowOpacity(bool isInteractive);
    static QMargins shadowRoom();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_interactive;
    QVBoxLayout *m_content;
};

} // namespace calderwick
