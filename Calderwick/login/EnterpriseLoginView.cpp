/*
 * Builds the sign-in screen: an introduction column and a card in which the widgets for every step
 * are created up front and then only shown or hidden. On each model change, `applyState` reads the
 * session slice, picks the step, toggles the pieces and refreshes the button and error line. The
 * step button runs the current step through `runTask`. `beginWork` and `finishStep` bracket each
 * run: they set `m_isWorking`, clear and then fill `m_message`, and empty the password or code
 * field afterwards. An event filter keeps the background's covered area in step with the card and
 * marks the focused input surface.
 */
#include "EnterpriseLoginView.h"

#include "Brannoway/session/EnterpriseSessionSlice.h"

#include "Calderwick/kit/EnterpriseAuroraBackground.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseInputSurface.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterprisePrimaryActionStyle.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseRowParts.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"
#include "Calderwick/kit/Utf8Text.h"
#include "Calderwick/kit/WorkspaceModel.h"
#include "Calderwick/login/EnterpriseRegistrationView.h"
#include "Calderwick/login/LoginCardParts.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QVBoxLayout>

namespace calderwick {

namespace {

// The introduction column is fixed at this width; the card is given its width through `LoginCard`,
// and the row puts 68 pixels between them.
constexpr int kIntroductionWidth = 430;
constexpr int kCardWidth = 400;

} // namespace

EnterpriseLoginView::EnterpriseLoginView(WorkspaceModel *model, EnterpriseSignInActions actions,
                                         QWidget *parent)
    : QWidget(parent)
    , EnterpriseScreenWiring(model, std::move(actions))
{
    // The widgets must exist before `connectFields` wires them and before `applyState` toggles
    // them; the first `applyState` call sets every visibility before the screen is ever shown.
    buildLayout();
    connectFields();
    // Every model change re-derives the step; nothing here checks which part of the model changed.
    connect(m_model, &WorkspaceModel::changed, this, [this] { applyState(); });
    applyState();
}

EnterpriseLoginView::~EnterpriseLoginView() = default;

EnterpriseRegistrationView *EnterpriseLoginView::registrationView() const
{
    // `m_registration` is a `QPointer`, so this becomes null once the sheet is destroyed.
    return m_registration.data();
}

void EnterpriseLoginView::buildLayout()
{
    m_aurora = new EnterpriseAuroraBackground(this);
    // The background is a child of the screen but in no layout; `lower` keeps it beneath the
    // columns, and `resizeEvent` stretches it over the whole screen.
    m_aurora->lower();

    auto *row = new QHBoxLayout;
    row->setSpacing(68);
    row->addWidget(buildIntroduction(), 0, Qt::AlignVCenter);
    row->addWidget(buildCard(), 0, Qt::AlignVCenter);

    // Stretches on both sides and above and below keep the row centred at any window size.
    auto *centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addLayout(row);
    centred->addStretch(1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(54, 54, 54, 54);
    outer->addStretch(1);
    outer->addLayout(centred);
    outer->addStretch(1);
}

QWidget *EnterpriseLoginView::buildIntroduction()
{
    auto *column = new QWidget(this);
    column->setFixedWidth(kIntroductionWidth);
    auto *layout = flushColumn(column, 20);
    layout->addWidget(
        new EnterpriseSymbolView("building.2.crop.circle.fill", 64, EnterprisePalette::seafoam(), column));

    QLabel *title =
        plainLabel(QStringLiteral("Quorvane企业版"), enterpriseSystemFont(34, QFont::Bold), column);
    setTextColor(title, Qt::white);
    layout->addWidget(title);

    QLabel *summary = plainLabel(QStringLiteral("企业法务中台\n将案件、证据、合同与司法答疑 IDE "
                                                "的专业能力，连接到同一套线上真实数据。"),
                                 enterpriseFont(EnterpriseTextStyle::Title3), column);
    summary->setWordWrap(true);
    setTextColor(summary, EnterprisePalette::withOpacity(Qt::white, 0.78));
    layout->addWidget(summary);

    auto *pills = new QHBoxLayout;
    pills->setSpacing(14);
    pills->addWidget(new LoginPill("lock.shield", QStringLiteral("HTTPS 登录"), column));
    pills->addWidget(new LoginPill("arrow.triangle.2.circlepath", QStringLiteral("实时同步"), column));
    pills->addWidget(new LoginPill("desktopcomputer", QStringLiteral("原生 Linux"), column));
    pills->addStretch(1);
    layout->addLayout(pills);
    return column;
}

QWidget *EnterpriseLoginView::buildCard()
{
    auto *card = new LoginCard(kCardWidth, this);
    card->setObjectName(QStringLiteral("loginCard"));
    m_card = card;
    // The filter lets `eventFilter` follow the card's moves and resizes to update the background's
    // covered area.
    card->installEventFilter(this);
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(card->contentMargins());
    layout->setSpacing(16);
    layout->addWidget(plainLabel(QStringLiteral("登录企业工作台"),
                                 enterpriseFont(EnterpriseTextStyle::Title2, QFont::DemiBold), card));
    QLabel *subtitle =
        plainLabel(QStringLiteral("使用企业线上账号并完成多因素认证。原生会话只保存到本机系统密钥环。"),
                   enterpriseFont(EnterpriseTextStyle::Callout), card);
    subtitle->setWordWrap(true);
    setTextColor(subtitle, enterpriseSecondaryText(palette()));
    layout->addWidget(subtitle);

    // The sign-in fields and the notices of every step all sit in the card at once; `applyState`
    // shows only the pieces of the current step.
    layout->addWidget(buildSignInFields(card));
    layout->addWidget(buildStepNotices(card));

    m_stepButton = new QPushButton(card);
    m_stepButton->setObjectName(QStringLiteral("stepButton"));
    EnterprisePrimaryActionStyle::apply(m_stepButton);
    // One button serves all steps; `runCurrentStep` dispatches on `m_step` at click time.
    connect(m_stepButton, &QPushButton::clicked, this, [this] { runCurrentStep(); });
    layout->addWidget(m_stepButton);

    m_errorLine = new SymbolLine("exclamationmark.triangle.fill", enterpriseSystemRed(),
                                 enterpriseFont(EnterpriseTextStyle::Caption), card);
    m_errorLine->setObjectName(QStringLiteral("errorLine"));
    m_errorLine->setBackground(EnterprisePalette::withOpacity(enterpriseSystemRed(), 0.08), 10, 10);
    layout->addWidget(m_errorLine);
    layout->addWidget(buildRegistrationRow(card));
    return card;
}

QWidget *EnterpriseLoginView::buildSignInFields(QWidget *card)
{
    auto *form = new QWidget(card);
    m_signInForm = form;
    flushColumn(form, 16);
    m_companyName = new QLineEdit(form);
    m_username = new QLineEdit(form);
    m_password = new QLineEdit(form);
    m_password->setEchoMode(QLineEdit::Password);
    // `addField` appends to the form's own layout, the one installed by `flushColumn` above, so
    // that call must come first.
    m_companySurface = addField(form, m_companyName, "building.2", QStringLiteral("企业名称（全称或简称）"),
                                QStringLiteral("企业名称，可输入企业全称或简称"));
    m_usernameSurface =
        addField(form, m_username, "person", QStringLiteral("企业账号"), QStringLiteral("企业账号"));
    m_passwordSurface = addField(form, m_password, "key", QStringLiteral("密码"), QStringLiteral("密码"));
    m_companyName->setObjectName(QStringLiteral("companyName"));
    m_username->setObjectName(QStringLiteral("username"));
    m_password->setObjectName(QStringLiteral("password"));
    form->setObjectName(QStringLiteral("signInForm"));
    return form;
}

EnterpriseInputSurface *EnterpriseLoginView::addField(QWidget *container, QLineEdit *field,
                                                      std::string symbol, const QString &title,
                                                      const QString &accessibleName)
{
    field->setPlaceholderText(title);
    field->setAccessibleName(accessibleName);
    field->setFont(enterpriseFont(EnterpriseTextStyle::Body));
    auto *surface = new EnterpriseInputSurface(std::move(symbol), field, container);
    // Precondition: the container already has a layout.
    container->layout()->addWidget(surface);
    return surface;
}

QWidget *EnterpriseLoginView::buildStepNotices(QWidget *card)
{
    auto *notices = new QWidget(card);
    auto *layout = flushColumn(notices, 16);
    const QFont callout = enterpriseFont(EnterpriseTextStyle::Callout);

    m_enrollmentNotice =
        new SymbolLine("lock.trianglebadge.exclamationmark", enterpriseSystemOrange(), callout, notices);
    m_enrollmentNotice->setText(QStringLiteral("首次登录必须启用多因素认证。配置内容不会持久化到客户端。"));
    m_confirmIntro =
        plainLabel(QStringLiteral("请将一次性 URI 导入身份验证器，再输入 6–8 位动态码。"), callout, notices);
    m_mfaIntro = plainLabel(QStringLiteral("请输入身份验证器中的 6–8 位动态验证码。"), callout, notices);
    for (QLabel *intro : {m_confirmIntro, m_mfaIntro}) {
        intro->setWordWrap(true);
        setTextColor(intro, enterpriseSecondaryText(palette()));
    }
    m_provisioningURI = new ProvisioningURIBox(notices);
    m_provisioningURI->setObjectName(QStringLiteral("provisioningURI"));
    m_mfaCode = new QLineEdit(notices);
    m_mfaCode->setObjectName(QStringLiteral("mfaCode"));
    // The one-time code is masked like the password.
    m_mfaCode->setEchoMode(QLineEdit::Password);
    m_mfaCode->setPlaceholderText(QStringLiteral("动态验证码"));
    m_mfaCode->setAccessibleName(QStringLiteral("动态验证码"));
    m_mfaCode->setFont(enterpriseFont(EnterpriseTextStyle::Body));
    m_codeSurface = new EnterpriseInputSurface("number", m_mfaCode, notices);
    m_recoveryNotice =
        new SymbolLine("exclamationmark.shield.fill", enterpriseSystemOrange(), callout, notices);
    m_recoveryNotice->setText(QStringLiteral("恢复码仅显示这一次，请立即保存到可信密码管理器。"));
    m_recoveryCodes = new RecoveryCodeGrid(notices);
    m_recoveryCodes->setObjectName(QStringLiteral("recoveryCodes"));

    m_entering = new QWidget(notices);
    m_entering->setObjectName(QStringLiteral("entering"));
    auto *entering = flushRow(m_entering, 8);
    entering->addWidget(new EnterpriseProgressIndicator(14, m_entering));
    entering->addWidget(plainLabel(QStringLiteral("正在进入企业工作台"), callout, m_entering));
    entering->addStretch(1);

    // Each piece is added once, in this order; whether it shows is decided only in `applyState`.
    for (QWidget *piece :
         std::initializer_list<QWidget *>{m_enrollmentNotice, m_confirmIntro, m_mfaIntro, m_provisioningURI,
                                          m_codeSurface, m_recoveryNotice, m_recoveryCodes, m_entering})
        layout->addWidget(piece);
    return notices;
}

QWidget *EnterpriseLoginView::buildRegistrationRow(QWidget *card)
{
    m_registrationRow = new QWidget(card);
    m_registrationRow->setObjectName(QStringLiteral("registrationRow"));
    auto *layout = flushColumn(m_registrationRow, 16);
    auto *divider = separatorDivider(m_registrationRow);
    layout->addWidget(divider);

    auto *row = new QHBoxLayout;
    QLabel *question = plainLabel(QStringLiteral("尚未开通企业账号？"),
                                  enterpriseFont(EnterpriseTextStyle::Body), m_registrationRow);
    setTextColor(question, enterpriseSecondaryText(palette()));
    row->addWidget(question);
    row->addStretch(1);
    auto *registerButton = new QPushButton(QStringLiteral("注册企业"), m_registrationRow);
    registerButton->setObjectName(QStringLiteral("registerButton"));
    registerButton->setIcon(
        EnterpriseSymbols::icon("person.badge.plus", palette().color(QPalette::ButtonText)));
    connect(registerButton, &QPushButton::clicked, this, [this] { openRegistration(); });
    row->addWidget(registerButton);
    layout->addLayout(row);
    return m_registrationRow;
}

void EnterpriseLoginView::connectFields()
{
    // Return moves the focus down the form; only Return in the password field can submit.
    connect(m_companyName, &QLineEdit::returnPressed, this, [this] { m_username->setFocus(); });
    connect(m_username, &QLineEdit::returnPressed, this, [this] { m_password->setFocus(); });
    connect(m_password, &QLineEdit::returnPressed, this, [this] {
        // Return submits only in the password step and only when the button itself would be
        // enabled.
        if (m_step == LoginStep::SignInForm && canSignIn(fields(), m_isWorking))
            signIn();
    });
    for (QLineEdit *field : {m_companyName, m_username, m_password, m_mfaCode}) {
        // The button's enabled state depends on these fields' text, so every edit re-checks it.
        connect(field, &QLineEdit::textChanged, this, [this] { updateStepButton(); });
    }
    // Only the three sign-in fields are watched for focus; the code field's surface gets no focus
    // marking here.
    for (QLineEdit *field : {m_companyName, m_username, m_password})
        field->installEventFilter(this);
}

bool EnterpriseLoginView::eventFilter(QObject *watched, QEvent *event)
{
    // The card's body hides the background but for a trace: moving glows need not repaint it.
    if (watched == m_card && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        m_aurora->setCoveredArea(m_card->coveredArea().translated(m_card->pos()));
    // Focus changes are mirrored onto the matching input surface; for any other watched object the
    // event is only passed on.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const bool focused = event->type() == QEvent::FocusIn;
        if (watched == m_companyName)
            m_companySurface->setFocused(focused);
        else if (watched == m_username)
            m_usernameSurface->setFocused(focused);
        else if (watched == m_password)
            m_passwordSurface->setFocused(focused);
    }
    // The event is never consumed, so the watched widgets still handle it themselves.
    return QWidget::eventFilter(watched, event);
}

void EnterpriseLoginView::applyState()
{
    const auto &state = m_model->slice<brannoway::EnterpriseSessionSlice>();
    m_step = loginStep(state.authenticationState);
    m_signInForm->setVisible(m_step == LoginStep::SignInForm);
    m_enrollmentNotice->setVisible(m_step == LoginStep::EnrollmentRequired);
    m_confirmIntro->setVisible(m_step == LoginStep::EnrollmentConfirm);
    m_provisioningURI->setVisible(m_step == LoginStep::EnrollmentConfirm);
    m_mfaIntro->setVisible(m_step == LoginStep::MFARequired);
    // The code field serves both the enrollment confirmation and the later one-time code.
    m_codeSurface->setVisible(m_step == LoginStep::EnrollmentConfirm || m_step == LoginStep::MFARequired);
    m_recoveryNotice->setVisible(m_step == LoginStep::RecoveryCodes);
    m_recoveryCodes->setVisible(m_step == LoginStep::RecoveryCodes);
    m_entering->setVisible(m_step == LoginStep::Entering);
    m_stepButton->setVisible(m_step != LoginStep::Entering);
    // The URI and the codes are pushed on every change, whatever the step, so they follow the
    // slice even while hidden.
    m_provisioningURI->setURI(QString::fromStdString(state.mfaProvisioningURI));
    m_recoveryCodes->setCodes(state.recoveryCodes);
    m_registrationRow->setVisible(showsRegistrationRow(state.authenticationState));
    // These run last so that they read the new `m_step`.
    updateStepButton();
    updateMessage();
}

SignInFields EnterpriseLoginView::fields() const
{
    return {m_companyName->text().toStdString(), m_username->text().toStdString(),
            m_password->text().toStdString()};
}

void EnterpriseLoginView::updateStepButton()
{
    // In the password step the title depends on `m_isWorking`, so it is set again on every update.
    m_stepButton->setText(utf8Text(loginStepButtonTitle(m_step, m_isWorking)));
    m_stepButton->setEnabled(
        loginStepButtonEnabled(m_step, m_isWorking, fields(), m_mfaCode->text().toStdString()));
    EnterprisePrimaryActionStyle::of(m_stepButton)->setWorking(m_isWorking);
}

void EnterpriseLoginView::updateMessage()
{
    // An empty message hides the line and leaves its old text in place.
    m_errorLine->setVisible(m_message.has_value());
    if (!m_message)
        return;
    m_errorLine->setText(*m_message);
    m_errorLine->setAccessibleName(QStringLiteral("登录错误：") + *m_message);
}

void EnterpriseLoginView::runCurrentStep()
{
    // Each step starts its own action. The code is read at click time and captured by value, so
    // typing during the run does not change what is sent.
    switch (m_step) {
    case LoginStep::SignInForm:
        signIn();
        return;
    case LoginStep::EnrollmentRequired:
        runStep(m_actions.startMFAEnrollment);
        return;
    case LoginStep::EnrollmentConfirm:
        runStep([confirm = m_actions.confirmMFAEnrollment,
                 code = m_mfaCode->text().toStdString()](std::stop_token stop) { confirm(code, stop); });
        return;
    case LoginStep::MFARequired:
        runStep([verify = m_actions.verifyMFA, code = m_mfaCode->text().toStdString()](std::stop_token stop) {
            verify(code, stop);
        });
        return;
    case LoginStep::RecoveryCodes:
        runStep(m_actions.acknowledgeRecoveryCodes);
        return;
    case LoginStep::Entering:
        // `Entering` has no visible button, so nothing runs.
        return;
    }
}

void EnterpriseLoginView::beginWork()
{
    m_isWorking = true;
    // Starting work hides the previous error at once.
    m_message.reset();
    updateStepButton();
    updateMessage();
}

void EnterpriseLoginView::signIn()
{
    // The request is trimmed before work begins and captured by value, so the task runs on a copy
    // independent of the fields.
    const SignInFields request = signInRequest(fields());
    beginWork();
    // Sign-in steps are neither kept nor stopped with the screen: the shell replaces this screen
    // while the last step still waits for the first refresh.
    runTask(
        this,
        [signIn = m_actions.signIn, request](std::stop_token stop) {
            signIn(request.companyName, request.username, request.password, stop);
        },
        [this](TaskOutcome<void> outcome) {
            // The password is emptied after every attempt, whether it succeeded or failed.
            m_password->clear();
            finishStep(outcome);
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseLoginView::runStep(std::function<void(std::stop_token)> operation)
{
    beginWork();
    runTask(
        this, std::move(operation),
        [this](TaskOutcome<void> outcome) {
            // The code field is emptied after every step, whether it succeeded or failed.
            m_mfaCode->clear();
            finishStep(outcome);
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseLoginView::finishStep(const TaskOutcome<void> &outcome)
{
    m_isWorking = false;
    // A success leaves `m_message` empty, since `beginWork` reset it.
    if (!outcome.succeeded())
        m_message = userMessage(outcome.error);
    updateStepButton();
    updateMessage();
    // The focus only moves after a failure.
    if (outcome.succeeded())
        return;
    // The user types again where the failed step emptied a field: the code while the step
    // still asks for one, else the password (also after a failed code signed the workspace out).
    QLineEdit *retry = m_codeSurface->isVisibleTo(this) ? m_mfaCode : m_password;
    // A field inside a hidden piece is not focused; for example, the password stays unfocused
    // while the step shows neither the form nor the code.
    if (retry->isVisibleTo(this))
        retry->setFocus(Qt::OtherFocusReason);
}

void EnterpriseLoginView::openRegistration()
{
    // A second click raises the sheet already open instead of opening another.
    if (m_registration) {
        m_registration->raise();
        return;
    }
    // The sheet is a child of this screen and gets only the register action; the `QPointer` clears
    // when the sheet is destroyed.
    m_registration = new EnterpriseRegistrationView(m_actions.registerEnterprise, this);
    m_registration->open();
}

void EnterpriseLoginView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The background always covers the whole screen, beneath the layout.
    m_aurora->setGeometry(rect());
}

void EnterpriseLoginView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only a show caused by the program, not one sent by the window system, puts the cursor in the
    // company name, and only in the password step.
    if (!event->spontaneous() && m_step == LoginStep::SignInForm)
        m_companyName->setFocus();
}

void EnterpriseLoginView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A hide caused by the program empties the password and the code; a spontaneous hide from the
    // window system keeps them.
    if (!event->spontaneous()) {
        m_password->clear();
        m_mfaCode->clear();
    }
}

} // namespace calderwick
