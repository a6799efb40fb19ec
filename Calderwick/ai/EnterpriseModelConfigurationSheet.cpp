/*
 * Builds the model-configuration dialog and sends each of its six buttons through perform. perform
 * clears the error label and runs the bound action as a task: create, update and delete go through
 * the write tracker, while read all, test and test all run untracked. The tracker calls
 * updateButtons when a named write starts or ends, and the ID field calls it on every edit, so
 * button enablement follows both. Create and update parse the payload first and send nothing when
 * parsing fails. Answers go to a response block that stays hidden until used, and failures go to
 * the red error label.
 */
#include "EnterpriseModelConfigurationSheet.h"

#include "Calderwick/ai/EnterpriseAIRouterLogic.h"
#include "Calderwick/kit/EnterpriseEditorSheet.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"

#include <nlohmann/json.hpp>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace calderwick {

namespace {

// The sheet cannot be resized, so the two fixed-height editors and the form rows must fit inside
// this size.
constexpr QSize kModelConfigurationSize{760, 680};
constexpr int kMargin = 20;
constexpr int kPayloadHeight = 200;
constexpr int kResponseHeight = 150;
/// The names the sheet's writes run under.
const std::string kCreateWrite = "create";
// Each write has its own name, so a pending update disables only the update button and leaves
// create and delete usable.
const std::string kUpdateWrite = "update";
const std::string kDeleteWrite = "delete";

QPlainTextEdit *monospacedEditor(int height, QWidget *parent)
{
    auto *editor = new QPlainTextEdit(parent);
    editor->setFont(enterpriseMonospacedFont(EnterpriseTextStyle::Body));
    editor->setFixedHeight(height);
    // Tab moves focus instead of inserting a tab character into the JSON or response text.
    editor->setTabChangesFocus(true);
    return editor;
}

QLabel *modelCaption(const QString &text, QWidget *parent)
{
    return secondaryTextLabel(text, enterpriseFont(EnterpriseTextStyle::Caption), parent);
}

} // namespace

// m_response is parented to m_responseBlock, so hiding the block hides the caption and the editor
// together. The member order creates the block before the editor.
EnterpriseModelConfigurationSheet::EnterpriseModelConfigurationSheet(
    EnterpriseModelConfigurationActions actions, QWidget *parent)
    : QDialog(parent)
    , m_actions(std::move(actions))
    , m_id(new QLineEdit(this))
    , m_payload(monospacedEditor(kPayloadHeight, this))
    , m_close(sheetCloseButton(this))
    , m_error(plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Body), this))
    , m_responseBlock(new QWidget(this))
    , m_response(monospacedEditor(kResponseHeight, m_responseBlock))
{
    setModal(true);
    setWindowTitle(QStringLiteral("线上模型配置管理"));
    setFixedSize(kModelConfigurationSize);

    QHBoxLayout *header =
        sheetHeaderRow(plainLabel(QStringLiteral("线上模型配置管理"),
                                  enterpriseFont(EnterpriseTextStyle::Headline, QFont::DemiBold), this),
                       m_close);

    m_payload->setPlainText(modelConfigurationTemplate());
    m_error->setWordWrap(true);
    // Selectable text lets the failure message be copied.
    m_error->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setTextColor(m_error, enterpriseSystemRed());
    m_error->hide();
    m_response->setReadOnly(true);
    m_response->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *responseLayout = flushColumn(m_responseBlock, 6);
    responseLayout->addWidget(modelCaption(QStringLiteral("服务端响应"), m_responseBlock));
    responseLayout->addWidget(m_response);
    m_responseBlock->hide();

    auto *form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->setSpacing(kSpace12);
    form->addRow(QStringLiteral("配置 ID（更新、删除、测试时必填）"), m_id);
    form->addRow(modelCaption(QStringLiteral("配置 JSON"), this));
    form->addRow(m_payload);
    // buildButtonRow assigns m_create, m_update and the other button members that updateButtons
    // dereferences, so it must run before the textChanged connection and the first updateButtons
    // call.
    form->addRow(buildButtonRow());
    form->addRow(m_error);
    form->addRow(m_responseBlock);

    auto *layout = paddedColumn(this, kMargin, kSpace12);
    layout->addLayout(header);
    layout->addLayout(form);
    layout->addStretch(1);

    connect(m_id, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    // No textChanged fires for the starting empty ID, so the first enablement pass is done by
    // hand.
    updateButtons();
}

QWidget *EnterpriseModelConfigurationSheet::buildButtonRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto add = [&](const QString &title, void (EnterpriseModelConfigurationSheet::*slot)()) {
        auto *button = plainPushButton(title, row);
        connect(button, &QPushButton::clicked, this, slot);
        layout->addWidget(button);
        return button;
    };
    m_readAll = add(QStringLiteral("读取全部配置"), &EnterpriseModelConfigurationSheet::readAll);
    m_create = add(QStringLiteral("新建"), &EnterpriseModelConfigurationSheet::create);
    m_update = add(QStringLiteral("更新"), &EnterpriseModelConfigurationSheet::update);
    m_delete = add(QStringLiteral("删除"), &EnterpriseModelConfigurationSheet::remove);
    m_test = add(QStringLiteral("测试当前"), &EnterpriseModelConfigurationSheet::test);
    m_testAll = add(QStringLiteral("测试全部"), &EnterpriseModelConfigurationSheet::testAll);
    setButtonTextColor(m_delete, enterpriseSystemRed());
    layout->addStretch(1);
    return row;
}

QString EnterpriseModelConfigurationSheet::response() const
{
    // Reports empty while the block is hidden, even if the editor still holds an earlier answer.
    return m_responseBlock->isHidden() ? QString() : m_response->toPlainText();
}

bool EnterpriseModelConfigurationSheet::showsResponse() const
{
    return !m_responseBlock->isHidden();
}

void EnterpriseModelConfigurationSheet::updateButtons()
{
    // Read all and test all are never disabled here. Test needs only an ID because it is not
    // tracked as a write, so several tests may run at once.
    const bool identified = modelConfigurationIDGiven(m_id->text());
    m_create->setEnabled(!m_writes.isPending(kCreateWrite));
    m_update->setEnabled(identified && !m_writes.isPending(kUpdateWrite));
    m_delete->setEnabled(identified && !m_writes.isPending(kDeleteWrite));
    m_test->setEnabled(identified);
}

void EnterpriseModelConfigurationSheet::perform(Operation operation, std::optional<std::string> write)
{
    // The earlier error is cleared as each request starts, before its outcome is known.
    m_error->clear();
    m_error->hide();
    auto show = [this](TaskOutcome<brannoway::JSONValue> outcome) {
        // A failure leaves the response block untouched, so the previous answer stays visible
        // below the error.
        if (!outcome.succeeded()) {
            m_error->setText(userMessage(outcome.error));
            m_error->show();
            return;
        }
        const QString text = modelConfigurationResponseText(*outcome.value);
        m_response->setPlainText(text);
        // An empty formatted answer hides the block instead of showing an empty editor.
        m_responseBlock->setVisible(!text.isEmpty());
    };
    // Writes go through m_writes under their name, which refreshes the buttons as they start and
    // end. Reads and tests run untracked and are allowed to finish after the sheet is gone.
    if (write)
        m_writes.run(this, std::move(*write), std::move(operation), std::move(show));
    else
        runTask(this, std::move(operation), std::move(show), WhenOwnerGone::LetFinish);
}

std::optional<nlohmann::json> EnterpriseModelConfigurationSheet::decodedPayload()
{
    std::optional<nlohmann::json> payload = parsedModelConfiguration(m_payload->toPlainText());
    if (!payload) {
        // The parse error is shown here, and the caller returns before perform, so nothing is
        // sent.
        m_error->setText(modelConfigurationParseFailure());
        m_error->show();
    }
    return payload;
}

void EnterpriseModelConfigurationSheet::readAll()
{
    perform(m_actions.modelConfigurations);
}

void EnterpriseModelConfigurationSheet::create()
{
    std::optional<nlohmann::json> payload = decodedPayload();
    if (!payload)
        return;
    // The payload is captured by value when the button is clicked, and for update the ID as well,
    // so edits made while the request runs do not change what is sent.
    perform([create = m_actions.createModelConfiguration,
             payload = std::move(*payload)](std::stop_token stop) { return create(payload, stop); },
            kCreateWrite);
}

void EnterpriseModelConfigurationSheet::update()
{
    std::optional<nlohmann::json> payload = decodedPayload();
    if (!payload)
        return;
    perform([update = m_actions.updateModelConfiguration, id = m_id->text().toStdString(),
             payload = std::move(*payload)](std::stop_token stop) { return update(id, payload, stop); },
            kUpdateWrite);
}

void EnterpriseModelConfigurationSheet::remove()
{
    // Delete sends only the ID and ignores the payload editor.
    perform([remove = m_actions.deleteModelConfiguration,
             id = m_id->text().toStdString()](std::stop_token stop) { return remove(id, stop); },
            kDeleteWrite);
}

void EnterpriseModelConfigurationSheet::test()
{
    // The test answer fills the response block like a read, and the button stays enabled while the
    // test runs.
    perform([test = m_actions.testModelConfiguration, id = m_id->text().toStdString()](std::stop_token stop) {
        return test(id, stop);
    });
}

void EnterpriseModelConfigurationSheet::testAll()
{
    perform(m_actions.testAllModelConfigurations);
}

} // namespace calderwick
