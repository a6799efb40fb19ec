/*
 * Builds the common frame of a store list screen: a header with the title and one prominent
 * action, a caption, and a stacked body that switches between the row list and the placeholder. It
 * also provides the helpers derived screens use to redraw rows. A redraw starts with takeSlice,
 * which refreshes the placeholder's empty text from the store's load status and compares the
 * published slice pointer with the one last shown. followStore hooks apply to the model's changed
 * signal and forces one draw. Sheet submissions run their work through runTask and report back on
 * this screen.
 */
#include "EnterpriseStoreListScreen.h"

#include "Brannoway/workspace/EnterpriseStoreStatus.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseEmptyListText.h"
#include "Calderwick/kit/EnterpriseFailureAlert.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseRowParts.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"
#include "Calderwick/kit/WorkspaceModel.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace calderwick {

bool EnterpriseShownSlice::take(const WorkspaceModel &model, EnterpriseContentUnavailableView *placeholder,
                                std::shared_ptr<const void> published, bool force)
{
    // The empty text is refreshed before the identity check, so a failed reload updates the
    // placeholder even when the slice pointer has not changed.
    showEmptyListText(placeholder, storeListsFailedToLoad(model.slice<brannoway::EnterpriseStoreStatus>()));
    // Compares shared_ptr identity, not content: the same published object is skipped unless force
    // is set.
    if (!force && published == m_shown)
        return false;
    m_shown = std::move(published);
    return true;
}

EnterpriseStoreListScreen::EnterpriseStoreListScreen(WorkspaceModel *model,
                                                     const EnterpriseStoreListScreenLook &look,
                                                     QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(sectionObjectName("sectionScreen.", look.section));
    m_action = new QPushButton(look.actionTitle, this);
    m_action->setIcon(EnterpriseSymbols::icon(look.actionSymbol, Qt::white));
    // Keeps the button from becoming a default button that Enter presses while it has focus.
    m_action->setAutoDefault(false);
    applyProminentButtonStyle(m_action);
    auto *header = new QHBoxLayout;
    header->addWidget(
        plainLabel(look.title, enterpriseFont(EnterpriseTextStyle::Title2, QFont::DemiBold), this));
    header->addStretch(1);
    header->addWidget(m_action);

    m_caption = secondaryTextLabel(look.caption, enterpriseFont(EnterpriseTextStyle::Caption), this);
    m_caption->setWordWrap(look.captionWraps);

    m_placeholder =
        new EnterpriseContentUnavailableView(look.emptySymbol, look.emptyTitle, look.emptyDescription, this);
    m_body = new QStackedWidget(this);
    m_list = new EnterpriseRowList(look.listPadding, this);
    m_body->addWidget(m_list);
    // Index 0 is the list and 1 the placeholder; showList depends on this order.
    m_body->addWidget(m_placeholder);

    auto *layout = paddedColumn(this, kSpace24, kSpace14);
    layout->addLayout(header);
    layout->addWidget(m_caption);
    // Stretch factor 1 lets the body take all the height left under the header and the caption.
    layout->addWidget(m_body, 1);
}

void EnterpriseStoreListScreen::followStore()
{
    // Later store changes pass false, so an unchanged slice is skipped. The first call is forced
    // because m_shown starts empty and would otherwise match a null slice.
    connect(m_model, &WorkspaceModel::changed, this, [this] { apply(false); });
    apply(true);
}

bool EnterpriseStoreListScreen::showsPlaceholder() const
{
    return m_body->currentWidget() == m_placeholder;
}

QMessageBox *EnterpriseStoreListScreen::alert() const
{
    return m_alert;
}

bool EnterpriseStoreListScreen::takeSlice(std::shared_ptr<const void> published, bool force)
{
    return m_shown.take(*m_model, m_placeholder, std::move(published), force);
}

void EnterpriseStoreListScreen::showList(bool empty)
{
    m_body->setCurrentIndex(empty ? 1 : 0);
}

QWidget *EnterpriseStoreListScreen::rowParent() const
{
    return m_list->content();
}

void EnterpriseStoreListScreen::placeRow(int index, QWidget *row)
{
    m_list->insertRow(index, row);
}

void EnterpriseStoreListScreen::retireRow(QWidget *row)
{
    row->hide();
    row->deleteLater();
}

void EnterpriseStoreListScreen::showFailure(const QString &message)
{
    showFailureAlert(m_alert, this, message);
}

void EnterpriseStoreListScreen::showFailure(const std::exception_ptr &error)
{
    showFailure(userMessage(error));
}

void EnterpriseStoreListScreen::submitFromSheet(QDialog *sheet, std::function<void(bool busy)> setBusy,
                                                std::function<void(std::stop_token)> work)
{
    // The QPointer lets the completion tell whether the sheet was destroyed while the work ran.
    const QPointer<QDialog> shown = sheet;
    setBusy(true);
    runTask(
        this, std::move(work),
        [this, shown, setBusy = std::move(setBusy)](TaskOutcome<void> outcome) {
            // setBusy runs only while the sheet lives. A failure is reported on the screen even
            // after the sheet is gone, and success accepts only a sheet that still exists.
            if (shown)
                setBusy(false);
            if (!outcome.succeeded())
                showFailure(outcome.error);
            else if (shown)
                shown->accept();
        },
        WhenOwnerGone::LetFinish);
}

} // namespace calderwick
