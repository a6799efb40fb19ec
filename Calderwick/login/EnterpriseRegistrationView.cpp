/*
 * Builds and runs the window-modal registration sheet: a header with a close button, a scrolling
 * form in two grouped sections with a message line, and a footer with the submit button and a
 * progress indicator. Every field edit re-runs updateSubmit, which enables the button only while
 * no submission runs and canSubmitRegistration accepts the current fields. submit snapshots the
 * form and hands it with the registration function to runTask; on completion it records success or
 * the error text and refreshes the button and the message. Resizes of the scroll viewport, and
 * message changes once the form has been laid out, call spreadRows to widen the row gaps into
 * spare height.
 */
#include "EnterpriseRegistrationView.h"

#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLabelColumn.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseRowParts.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"
#include "Calderwick/login/EnterpriseRegistrationLogic.h"
#include "Calderwick/login/LoginCardParts.h"

#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace calderwick {

namespace {

/// How far the gap between two rows may grow where the sheet is taller than the form.
constexpr int kMostRowGrowth = 10;

} // namespace

EnterpriseRegistrationView::EnterpriseRegistrationView(
    EnterpriseSignInActions::Registration registerEnterprise, QWidget *parent)
    : QDialog(parent)
    , m_registerEnterprise(std::move(registerEnterprise))
{
    // The sheet deletes itself when closed, so each opening starts from a freshly built, empty
    // form.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("注册企业账号"));
    setMinimumSize(620, 680);
    // The widgets must exist before updateSubmit and updateMessage run, since both touch the
    // button, the progress indicator and the message label.
    buildLayout();
    // With every field empty, canSubmitRegistration fails, so the sheet opens with the button
    // disabled and the progress indicator hidden.
    updateSubmit();
    // There is no message yet, so the label is hidden; spreadRows is not reached because
    // m_formHeight is still 0.
    updateMessage();
}

void EnterpriseRegistrationView::buildLayout()
{
    auto *layout = flushColumn(this, 0);
    layout->addWidget(buildHeader());
    auto *divider = separatorDivider(this);
    layout->addWidget(divider);
    // Only the form gets stretch factor 1, so extra height goes to the scrolling form while the
    // header stays on top and the footer at the bottom.
    layout->addWidget(buildForm(), 1);
    layout->addWidget(buildFooter());
}

QWidget *EnterpriseRegistrationView::buildHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(22, 22, 22, 22);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(plainLabel(QStringLiteral("注册企业账号"),
                                 enterpriseFont(EnterpriseTextStyle::Title2, QFont::DemiBold), header));
    QLabel *subtitle = plainLabel(QStringLiteral("登记的信息将直接提交至企业认证服务。"),
                                  enterpriseFont(EnterpriseTextStyle::Caption), header);
    setTextColor(subtitle, enterpriseSecondaryText(palette()));
    titles->addWidget(subtitle);
    row->addLayout(titles);
    row->addStretch(1);
    auto *close = new QToolButton(header);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAutoRaise(true);
    close->setIcon(EnterpriseSymbols::icon("xmark", palette().color(QPalette::ButtonText)));
    close->setToolTip(QStringLiteral("关闭"));
    close->setAccessibleName(QStringLiteral("关闭"));
    // Closing here is an ordinary dialog close, so WA_DeleteOnClose deletes the sheet as well.
    connect(close, &QToolButton::clicked, this, &QDialog::close);
    row->addWidget(close, 0, Qt::AlignTop);
    return header;
}

// Creates one line edit, names it, wires its edits to re-check the submit button and adds it under
// a label buddied to it, so the label's mnemonic moves focus to the field; secret fields echo as
// password dots.
QLineEdit *EnterpriseRegistrationView::addField(QFormLayout *section, const QString &title, const char *name,
                                                bool secret)
{
    auto *field = new QLineEdit;
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(title);
    if (secret)
        field->setEchoMode(QLineEdit::Password);
    connect(field, &QLineEdit::textChanged, this, [this] { updateSubmit(); });
    // The label is created without a parent; addRow reparents it into the section's widget.
    QLabel *label = plainLabel(title, enterpriseFont(EnterpriseTextStyle::Body), nullptr);
    label->setBuddy(field);
    section->addRow(label, field);
    return field;
}

QWidget *EnterpriseRegistrationView::buildForm()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(22, 18, 22, 18);
    column->setSpacing(kSpace18);

    auto *account = new QGroupBox(QStringLiteral("企业账号"), content);
    auto *accountFields = new QFormLayout(account);
    // Of the fields below, canSubmitRegistration checks only username, e-mail, password,
    // confirmation and company name; the rest go to the service as typed, empty or not.
    m_username = addField(accountFields, QStringLiteral("登录账号"), "username");
    m_email = addField(accountFields, QStringLiteral("企业邮箱"), "email");
    m_password =
        addField(accountFields, QStringLiteral("密码（至少 8 位，含大小写与数字）"), "password", true);
    m_confirmation = addField(accountFields, QStringLiteral("确认密码"), "confirmation", true);
    column->addWidget(account);

    auto *company = new QGroupBox(QStringLiteral("企业主体"), content);
    auto *companyFields = new QFormLayout(company);
    m_companyName = addField(companyFields, QStringLiteral("企业全称"), "companyName");
    m_companyShortName = addField(companyFields, QStringLiteral("企业简称（可选）"), "companyShortName");
    m_unifiedSocialCreditCode =
        addField(companyFields, QStringLiteral("统一社会信用代码（可选）"), "unifiedSocialCreditCode");
    m_legalPersonName = addField(companyFields, QStringLiteral("法定代表人（可选）"), "legalPersonName");
    m_contactPerson = addField(companyFields, QStringLiteral("联系人（可选）"), "contactPerson");
    m_contactPhone = addField(companyFields, QStringLiteral("联系电话（可选）"), "contactPhone");
    m_companyAddress = addField(companyFields, QStringLiteral("企业地址（可选）"), "companyAddress");
    m_industry = addField(companyFields, QStringLiteral("所属行业（可选）"), "industry");
    m_enterpriseScale = addField(companyFields, QStringLiteral("企业规模（可选）"), "enterpriseScale");
    column->addWidget(company);
    // spreadRows walks these sections: 4 account rows and 9 company rows give 3 + 8 = 11 gaps.
    m_sections = {accountFields, companyFields};
    shareLabelColumn(m_sections);
    // The section's own spacing, read before any growth, is the base every later growth is added
    // to; max with 0 keeps a negative value out of it.
    m_rowSpacing = std::max(0, accountFields->verticalSpacing());

    m_messageLabel = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Body), content);
    m_messageLabel->setObjectName(QStringLiteral("message"));
    m_messageLabel->setWordWrap(true);
    column->addWidget(m_messageLabel);
    // The trailing stretch keeps the rows at the top when the viewport is taller than the content.
    column->addStretch(1);

    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(content);
    // widgetResizable makes the content follow the viewport's width, so the message wraps to it.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Viewport resizes are what drive spreadRows; see eventFilter.
    m_scroll->viewport()->installEventFilter(this);
    return m_scroll;
}

bool EnterpriseRegistrationView::eventFilter(QObject *watched, QEvent *event)
{
    // Only the viewport's resize events are acted on; every event, resizes included, still goes
    // through QDialog::eventFilter, whose result is returned.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        spreadRows();
    return QDialog::eventFilter(watched, event);
}

void EnterpriseRegistrationView::spreadRows()
{
    // Taken at the first layout of the shown sheet, before any gap has grown.
    if (m_formHeight == 0)
        m_formHeight = m_scroll->widget()->sizeHint().height();
    // The cached height is used rather than a fresh size hint, which would already include the
    // grown gaps and shrink the next growth.
    int formHeight = m_formHeight;
    // A visible message adds the column's spacing above it plus its wrapped height at the label's
    // current width.
    if (!m_messageLabel->isHidden())
        formHeight += kSpace18 + m_messageLabel->heightForWidth(m_messageLabel->width());
    int gaps = 0;
    for (const QFormLayout *section : m_sections)
        gaps += section->rowCount() - 1;
    // Example: viewport 800 high, form 690 high, 11 gaps: (800 − 690) / 11 = 10 per gap; at 750 it
    // is 60 / 11 = 5. A viewport shorter than the form gives a negative quotient, clamped to 0,
    // and a large surplus stops at kMostRowGrowth.
    const int growth = std::clamp((m_scroll->viewport()->height() - formHeight) / gaps, 0, kMostRowGrowth);
    // Each section gets the same spacing, always computed from the stored base, so repeated calls
    // do not compound.
    for (QFormLayout *section : m_sections)
        section->setVerticalSpacing(m_rowSpacing + growth);
}

QWidget *EnterpriseRegistrationView::buildFooter()
{
    auto *footer = new QWidget(this);
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(18, 18, 18, 18);
    row->addStretch(1);
    m_submit = new QPushButton(QStringLiteral("提交注册"), footer);
    m_submit->setObjectName(QStringLiteral("submitButton"));
    // Return in a field submits nothing: no button of the sheet is a default button.
    m_submit->setAutoDefault(false);
    applyProminentButtonStyle(m_submit);
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
    row->addWidget(m_submit);
    m_progress = new EnterpriseProgressIndicator(14, footer);
    row->addWidget(m_progress);
    return footer;
}

brannoway::EnterpriseRegistration EnterpriseRegistrationView::form() const
{
    // Each field's text goes into the std::string members through toStdString, as UTF-8; nothing
    // is trimmed, so spaces count as typed.
    auto text = [](const QLineEdit *field) { return field->text().toStdString(); };
    brannoway::EnterpriseRegistration registration;
    registration.username = text(m_username);
    registration.email = text(m_email);
    registration.password = text(m_password);
    registration.companyName = text(m_companyName);
    registration.companyShortName = text(m_companyShortName);
    registration.unifiedSocialCreditCode = text(m_unifiedSocialCreditCode);
    registration.legalPersonName = text(m_legalPersonName);
    registration.contactPerson = text(m_contactPerson);
    registration.contactPhone = text(m_contactPhone);
    registration.companyAddress = text(m_companyAddress);
    registration.industry = text(m_industry);
    registration.enterpriseScale = text(m_enterpriseScale);
    return registration;
}

void EnterpriseRegistrationView::updateSubmit()
{
    // Runs after every edit and around every submission: disabled while working, otherwise enabled
    // exactly when canSubmitRegistration accepts the current fields and the confirmation.
    m_submit->setEnabled(!m_isWorking && canSubmitRegistration(form(), m_confirmation->text().toStdString()));
    // The progress indicator is visible only while a submission runs.
    m_progress->setVisible(m_isWorking);
}

void EnterpriseRegistrationView::updateMessage()
{
    // An empty optional hides the label and clears its text; a success draws the text green,
    // anything else red.
    m_messageLabel->setVisible(m_message.has_value());
    m_messageLabel->setText(m_message.value_or(QString()));
    setTextColor(m_messageLabel, m_succeeded ? enterpriseSystemGreen() : enterpriseSystemRed());
    // A message change alters the height spreadRows must leave for it; before the first viewport
    // resize there is no cached form height to spread from.
    if (m_formHeight != 0)
        spreadRows();
}

void EnterpriseRegistrationView::submit()
{
    // The sheet is marked busy and the old outcome cleared before the task starts, so the button
    // is already disabled and the progress shown while this submission runs.
    m_isWorking = true;
    m_succeeded = false;
    m_message.reset();
    updateSubmit();
    updateMessage();
    // The submission runs on when the sheet is closed; its outcome is then shown nowhere.
    runTask(
        this,
        [registerEnterprise = m_registerEnterprise, registration = form()](std::stop_token stop) {
            registerEnterprise(registration, stop);
        },
        [this](TaskOutcome<void> outcome) {
            m_succeeded = outcome.succeeded();
            // On success the constant's UTF-8 bytes are converted with their explicit length; on
            // failure userMessage turns the thrown error into the text shown.
            m_message = m_succeeded
                            ? QString::fromUtf8(kRegistrationSucceededMessage.data(),
                                                static_cast<qsizetype>(kRegistrationSucceededMessage.size()))
                            : userMessage(outcome.error);
            // Clearing m_isWorking before updateSubmit hides the progress indicator and re-enables
            // the button if the form still passes.
            m_isWorking = false;
            updateSubmit();
            updateMessage();
        },
        WhenOwnerGone::LetFinish);
}

} // namespace calderwick
