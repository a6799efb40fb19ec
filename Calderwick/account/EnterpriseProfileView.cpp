/*
 * Builds a scrollable, centred column that holds a loading row, the session security view and,
 * once the workspace holds a profile, a profile editor inserted at the top. apply runs at
 * construction and on every model change. It creates the editor the first time a profile appears,
 * discards it when the profile goes, and shows the loading row only while no profile exists. An
 * existing editor is never rebuilt for a new profile, so edits in progress survive refreshes.
 */
#include "EnterpriseProfileView.h"

#include "Brannoway/session/EnterpriseSessionSlice.h"
#include "Calderwick/account/EnterpriseProfileEditor.h"
#include "Calderwick/account/EnterpriseSessionSecurityView.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseSection.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/WorkspaceModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace calderwick {

namespace {

constexpr int kColumnWidth = 760;
constexpr int kIndicatorSize = 16;

} // namespace

EnterpriseProfileView::EnterpriseProfileView(WorkspaceModel *model, EnterpriseProfileActions actions,
                                             QWidget *parent)
    : QWidget(parent)
    , EnterpriseScreenWiring(model, std::move(actions))
{
    setObjectName(sectionObjectName("sectionScreen.", EnterpriseSection::Profile));
    auto *content = new QWidget;
    content->setMaximumWidth(kColumnWidth);
    m_column = paddedColumn(content, kSpace24, kSpace18);

    m_loading = new QWidget(content);
    auto *loading = new QHBoxLayout(m_loading);
    loading->addStretch(1);
    loading->addWidget(new EnterpriseProgressIndicator(kIndicatorSize, m_loading));
    loading->addWidget(plainLabel(QStringLiteral("读取企业设置"), font(), m_loading));
    loading->addStretch(1);
    // m_model and m_actions come from the EnterpriseScreenWiring base, which the initializer fills
    // before this body runs.
    m_sessions = new EnterpriseSessionSecurityView(m_model, m_actions.sessions, content);
    m_column->addWidget(m_loading);
    m_column->addWidget(m_sessions);
    m_column->addStretch(1);

    auto *centred = new QWidget;
    auto *centring = new QHBoxLayout(centred);
    centring->setContentsMargins(0, 0, 0, 0);
    centring->addStretch(1);
    // With a stretch of 100 against 1 on each side, the content takes nearly all the width until
    // kColumnWidth stops it, and the extra space is split evenly as margins.
    centring->addWidget(content, 100);
    centring->addStretch(1);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(centred);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    connect(m_model, &WorkspaceModel::changed, this, [this] { apply(); });
    apply();
}

void EnterpriseProfileView::apply()
{
    const std::optional<brannoway::EnterpriseProfile> &profile =
        m_model->slice<brannoway::EnterpriseSessionSlice>().profile;
    if (profile && !m_editor) {
        // The parent is the content widget, the same widget that m_column lays out.
        m_editor = new EnterpriseProfileEditor(*profile, m_actions.saveProfile, m_loading->parentWidget());
        // Index 0 places the editor above the loading row and the session view.
        m_column->insertWidget(0, m_editor);
    } else if (!profile && m_editor) {
        // Without a profile there is nothing to edit; a later one starts a fresh copy.
        m_editor->hide();
        // Deletion is deferred to the event loop. The pointer is cleared now, so a later profile
        // builds a fresh editor.
        m_editor->deleteLater();
        m_editor = nullptr;
    }
    m_loading->setVisible(!profile);
}

} // namespace calderwick
