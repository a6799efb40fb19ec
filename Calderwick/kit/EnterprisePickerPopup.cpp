#include "EnterprisePickerPopup.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QScreen>

#include <algorithm>

namespace calderwick {

namespace {

/// Watches the list's window and brings it back onto its screen whenever it is shown, moved or
/// resized: no larger than the screen's available area and moved inside it. A geometry that
/// already fits is left alone, so the watch settles at once.
class PopupOnScreen final : public QObject
{
public:
    explicit PopupOnScreen(QComboBox *picker)
        : QObject(picker)
        , m_picker(picker)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize)
            fit(static_cast<QWidget *>(watched));
        return false;
    }

private:
    void fit(QWidget *popup) const
    {
        if (!popup->isVisible())
            return;
        const QScreen *screen = popup->screen() != nullptr ? popup->screen() : m_picker->screen();
        if (screen == nullptr)
            return;
        const QRect available = screen->availableGeometry();
        QRect placed = popup->geometry();
        placed.setWidth(std::min(placed.width(), available.width()));
        placed.setHeight(std::min(placed.height(), available.height()));
        placed.moveLeft(std::clamp(placed.left(), available.left(), available.right() + 1 - placed.width()));
        placed.moveTop(std::clamp(placed.top(), available.top(), available.bottom() + 1 - placed.height()));
        if (placed != popup->geometry())
            popup->setGeometry(placed);
    }

    QComboBox *m_picker;
};

} // namespace

void keepPopupOnScreen(QComboBox *picker)
{
    QAbstractItemView *list = picker->view();
    list->setTextElideMode(Qt::ElideRight);
    list->window()->installEventFilter(new PopupOnScreen(picker));
}

} // namespace calderwick
