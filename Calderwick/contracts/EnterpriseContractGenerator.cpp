/*
 * Collects a contract type, the parties, an optional amount and a business description, and asks
 * the generate action for a contract. generate copies the field values and runs the request
 * through runTask, owned by the sheet's parent. A successful result becomes a draft through
 * generatedContractDraft and goes to useDraft, whether or not the sheet still exists. finish and
 * apply, reached only while the sheet is alive, clear the busy state and show any error. apply
 * derives the error line, the progress indicator and the generate button's enabled state from
 * m_errorMessage, m_generating and the business text.
 */
#include "EnterpriseContractGenerator.h"

#include "Calderwick/contracts/EnterpriseContractSheetParts.h"
#include "Calderwick/contracts/EnterpriseContractSheetsLogic.h"
#include "Calderwick/kit/EnterpriseEditorSheet.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace calderwick {

namespace {

constexpr int kGeneratorWidth = 540;
constexpr int kBusinessHeight = 170;

} // namespace

EnterpriseContractGenerator::EnterpriseContractGenerator(
    const std::vector<std::string> &types, Generate generateAction,
    std::function<void(brannoway::EnterpriseContractDraft)> useDraft, QWidget *parent)
    : QDialog(parent)
    , m_generateAction(std::move(generateAction))
    , m_useDraft(std::move(useDraft))
{
    setModal(true);
    setWindowTitle(QStringLiteral("官方模板生成合同"));
    setFixedWidth(kGeneratorWidth);

    QLabel *note = contractSheetNote(
        QStringLiteral("生成请求仅使用服务端官方模板，不向模型外发业务内容。确认草稿后还需手动保存为合同。"),
        this);

    m_type = contractTypePicker(types, this);
    m_partyA = new QLineEdit(this);
    m_partyB = new QLineEdit(this);
    m_amount = new QLineEdit(this);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("合同类型"), m_type);
    fields->addRow(QStringLiteral("甲方"), m_partyA);
    fields->addRow(QStringLiteral("乙方"), m_partyB);
    fields->addRow(QStringLiteral("合同金额（可选）"), m_amount);

    m_business = new QPlainTextEdit(this);
    m_business->setFixedHeight(kBusinessHeight);
    m_business->setFrameShape(QFrame::StyledPanel);
    // Every edit of the business text reruns apply, so the generate button follows
    // generatorCanGenerate as the user types.
    connect(m_business, &QPlainTextEdit::textChanged, this, [this] { apply(); });

    m_error = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Caption), this);
    m_error->setWordWrap(true);
    setTextColor(m_error, enterpriseSystemRed());
    // Hidden until apply finds an error message; the progress indicator likewise stays hidden
    // until a request runs.
    m_error->hide();

    m_close = sheetCloseButton(this);
    m_generate = prominentPushButton(QStringLiteral("生成合同"), this);
    connect(m_generate, &QPushButton::clicked, this, [this] { generate(); });
    m_progress = new EnterpriseProgressIndicator(kSmallProgressSize, this);
    m_progress->hide();
    auto *buttons = trailingRow({m_close, m_generate, m_progress});

    auto *layout = paddedColumn(this, kSpace24, kSpace14);
    layout->addWidget(plainLabel(QStringLiteral("官方模板生成合同"),
                                 enterpriseFont(EnterpriseTextStyle::Headline, QFont::DemiBold), this));
    layout->addWidget(note);
    layout->addLayout(fields);
    layout->addWidget(plainLabel(QStringLiteral("业务场景（至少 10 个字符）"),
                                 enterpriseFont(EnterpriseTextStyle::Caption), this));
    layout->addWidget(m_business);
    layout->addWidget(m_error);
    layout->addLayout(buttons);
    apply();
}

void EnterpriseContractGenerator::generate()
{
    const QString business = m_business->toPlainText();
    // The same check as the button's enabled state, which also refuses a second request while one
    // runs.
    if (!generatorCanGenerate(business, m_generating))
        return;
    m_generating = true;
    apply();
    // All inputs are copied out of the widgets before the task starts, so the task never touches
    // the widgets.
    const std::string type = m_type->value().toStdString();
    const std::string partyA = m_partyA->text().toStdString();
    const std::string partyB = m_partyB->text().toStdString();
    // generatorAmount turns the amount text into an optional number.
    const std::optional<double> amount = generatorAmount(m_amount->text().toStdString());
    QPointer<EnterpriseContractGenerator> self(this);
    runTask(
        parent(),
        [generate = m_generateAction, business = business.toStdString(), type, partyA, partyB,
         amount](std::stop_token stop) {
            // The service answer is combined with the request's own type, parties and amount to
            // form the draft.
            return generatedContractDraft(generate(business, type, partyA, partyB, amount, stop), type,
                                          partyA, partyB, amount);
        },
        [self, useDraft = m_useDraft](TaskOutcome<brannoway::EnterpriseContractDraft> outcome) {
            // The draft is handed over even after the sheet is gone; only the sheet's own update
            // needs the QPointer.
            if (outcome.succeeded()) {
                useDraft(std::move(*outcome.value));
                if (self)
                    self->finish(std::nullopt);
            } else if (self) {
                // A failure keeps every field as it was and shows the message from userMessage in
                // the sheet's red line.
                self->finish(userMessage(outcome.error));
            }
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseContractGenerator::finish(std::optional<QString> error)
{
    // A success leaves the last error in place: the sheet is closing anyway.
    if (error)
        m_errorMessage = std::move(error);
    // Clearing the flag and calling apply re-enables the button and hides the progress indicator.
    m_generating = false;
    apply();
}

void EnterpriseContractGenerator::apply()
{
    // Shows the stored error, if any, and hides the line when there is none.
    m_error->setText(m_errorMessage.value_or(QString()));
    m_error->setVisible(m_errorMessage.has_value());
    m_progress->setVisible(m_generating);
    m_generate->setEnabled(generatorCanGenerate(m_business->toPlainText(), m_generating));
}

} // namespace calderwick
