#include "EnterpriseGlobalProjectCreateView.h"

#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/registers/RegisterFormView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace calderwick {

namespace {

using brannoway::EnterpriseOutboundProject;

std::vector<std::string>
projectCreatePublishedCodes(const std::vector<brannoway::EnterpriseGlobalJurisdiction> &packs)
{
    std::vector<std::string> codes;
    codes.reserve(packs.size());
    for (const brannoway::EnterpriseGlobalJurisdiction &pack : packs)
        codes.push_back(pack.jurisdictionCode);
    return codes;
}

} // namespace

EnterpriseGlobalProjectCreateView::EnterpriseGlobalProjectCreateView(
    const std::vector<brannoway::EnterpriseGlobalJurisdiction> &jurisdictions,
    EnterpriseGlobalProjectCreate create, Created onCreated, QWidget *presenter)
    : QDialog(presenter)
{
    setModal(true);
    auto created = std::make_shared<std::optional<EnterpriseOutboundProject>>();
    auto description =
        projectCreateDescription(projectCreatePublishedCodes(jurisdictions), std::move(create), created);
    RegisterEditorFlow::Hooks hooks;
    hooks.changed = [this] { refresh(); };
    hooks.dismiss = [this] { close(); };
    // Runs whatever became of the sheet, while the presenter lives.
    hooks.onSaved = [created, onCreated = std::move(onCreated)] {
        if (*created)
            onCreated(std::move(**created));
        created->reset();
    };
    m_flow = std::make_unique<RegisterEditorFlow>(description, editorTarget(*description, 0, nullptr),
                                                  std::string(), this, presenter, std::move(hooks));
    setMinimumSize(description->editor.minimumWidth, description->editor.minimumHeight);
    setWindowTitle(QString::fromStdString(m_flow->title()));

    auto *column = new QVBoxLayout(this);
    column->addWidget(plainLabel(windowTitle(), enterpriseFont(EnterpriseTextStyle::Headline), this));
    m_form = new RegisterFormView(
        m_flow->kind().form, m_flow->mode(), m_flow->kind().key, m_flow->state(),
        [](const std::string &) { return std::vector<RegisterLink>(); }, this);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    auto *contentColumn = new QVBoxLayout(content);
    contentColumn->addWidget(m_form);
    m_error = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Body), content);
    m_error->setWordWrap(true);
    setTextColor(m_error, enterpriseSystemRed());
    contentColumn->addWidget(m_error);
    contentColumn->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    auto *buttons = new QHBoxLayout();
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_confirm = new QPushButton(QString::fromStdString(m_flow->confirmTitle()), this);
    m_confirm->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, [this] { m_flow->save(); });
    refresh();
}

EnterpriseGlobalProjectCreateView::~EnterpriseGlobalProjectCreateView() = default;

void EnterpriseGlobalProjectCreateView::refresh()
{
    const std::optional<std::string> &error = m_flow->error();
    m_error->setText(error ? QString::fromStdString(*error) : QString());
    m_error->setVisible(error.has_value());
    m_confirm->setEnabled(m_flow->confirmEnabled());
}

} // namespace calderwick
