/*
 * Drives EnterpriseRegistrationView through its child widgets, found by object name, while a
 * scripted service answers the company register endpoint. initScreen builds and shows a fresh view
 * before each test, and cleanupScreen destroys it. The tests cover when submit is enabled, whether
 * the disabled button looks different (measured in pixels), label alignment and vertical filling
 * of the layout. They also cover the accepted and refused outcomes: message text and colour, the
 * form kept as typed, and the JSON body actually sent.
 */
#include "Calderwick/login/EnterpriseRegistrationView.h"
#include "Calderwick/kit/TaskRunner.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/support/StandInStore.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <set>

using namespace calderwick;
using namespace calderwick::testsupport;
using brannoway::testing::ScriptedResponse;

namespace {

// The tests script POST answers on this path and count the requests made to it.
const char *const kRegisterPath = "/api/v1/auth/company/register";

// The body returned with status 201 for an accepted registration.
const nlohmann::json kCreatedProfile = {{"id", "u-1"}, {"username", "owner"}, {"company_name", "Acme"}};

} // namespace

class EnterpriseRegistrationViewTest : public ScreenTest
{
    Q_OBJECT

private slots:
    void submitFollowsTheRequiredFields();
    void disabledSubmitLooksDisabled();
    void sectionsShareOneLabelColumn();
    void sectionsFillTheSheetDownToTheFooter();
    void acceptedRegistrationIsGreenAndKeepsTheForm();
    void refusedRegistrationIsRedAndKeepsTheForm();

private:
    void initScreen() override;
    void cleanupScreen() override;
    // These lookups rely on the view's object names, and findChild returns nullptr when a name is
    // not found.
    QLineEdit *field(const char *name) const { return m_view->findChild<QLineEdit *>(QLatin1String(name)); }
    QPushButton *submit() const { return m_view->findChild<QPushButton *>(QStringLiteral("submitButton")); }
    QLabel *message() const { return m_view->findChild<QLabel *>(QStringLiteral("message")); }
    void fillRequired();

    // The test owns the view, so WA_DeleteOnClose is turned off below; otherwise closing the
    // window would delete a widget that this unique_ptr also deletes.
    std::unique_ptr<EnterpriseRegistrationView> m_view;
};

void EnterpriseRegistrationViewTest::initScreen()
{
    // The view receives the register action bound to the store's model; its requests go to the
    // scripted service.
    m_view = std::make_unique<EnterpriseRegistrationView>(
        enterpriseSignInActions(*m_store->model()).registerEnterprise);
    m_view->setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(showActive(m_view.get()));
}

void EnterpriseRegistrationViewTest::cleanupScreen()
{
    m_view.reset();
}

// Fills the five texts that together make the form submittable. The optional fields stay empty.
void EnterpriseRegistrationViewTest::fillRequired()
{
    typeText(field("username"), QStringLiteral("owner"));
    typeText(field("email"), QStringLiteral("owner@acme.example"));
    typeText(field("companyName"), QStringLiteral("Acme"));
    typeText(field("password"), QStringLiteral("Secret12"));
    typeText(field("confirmation"), QStringLiteral("Secret12"));
}

void EnterpriseRegistrationViewTest::submitFollowsTheRequiredFields()
{
    // An empty form must start with submit disabled.
    QVERIFY(!submit()->isEnabled());
    saveScreenshot(m_view.get(), QStringLiteral("registration-empty"));
    fillRequired();
    QVERIFY(submit()->isEnabled());
    // setText also emits textChanged, so the enabled state follows programmatic edits as well as
    // typing.
    field("confirmation")->setText(QStringLiteral("secret12"));
    QVERIFY2(!submit()->isEnabled(), "the confirmation differs in letter case");
    field("confirmation")->setText(QStringLiteral("Secret12"));
    field("email")->setText(QStringLiteral(" "));
    QVERIFY2(submit()->isEnabled(), "a blank counts as filled");

    // Both the main Return key and the keypad Enter key are tried. The request count stays at zero
    // and the view stays open, so neither key submits.
    QTest::keyClick(field("confirmation"), Qt::Key_Return);
    QTest::keyClick(field("companyName"), Qt::Key_Enter);
    QVERIFY2(!m_view->isWorking(), "Return in a field submits nothing");
    QVERIFY(m_view->isVisible());
    QCOMPARE(m_store->service().requestCount(), std::size_t(0));
}

void EnterpriseRegistrationViewTest::disabledSubmitLooksDisabled()
{
    QVERIFY(!submit()->isEnabled());
    // The button is grabbed in both states at the same size so the two images can be compared
    // pixel by pixel.
    const QImage disabled = submit()->grab().toImage();
    saveScreenshot(submit(), QStringLiteral("registration-submit-disabled"));
    fillRequired();
    QVERIFY(submit()->isEnabled());
    const QImage enabled = submit()->grab().toImage();
    saveScreenshot(submit(), QStringLiteral("registration-submit-enabled"));

    QCOMPARE(disabled.size(), enabled.size());
    int differing = 0;
    for (int y = 0; y < enabled.height(); ++y) {
        for (int x = 0; x < enabled.width(); ++x) {
            const QColor a = disabled.pixelColor(x, y);
            const QColor b = enabled.pixelColor(x, y);
            // A pixel counts as changed when the summed absolute differences of its RGB channels
            // exceed 60. More than half the pixels must change; for a 100 by 30 button that means
            // over 1500 of 3000.
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                    std::abs(a.blue() - b.blue()) >
                60)
                ++differing;
        }
    }
    QVERIFY2(
        differing > enabled.width() * enabled.height() / 2,
        qPrintable(
            QStringLiteral("%1 of %2 pixels differ").arg(differing).arg(enabled.width() * enabled.height())));
}

void EnterpriseRegistrationViewTest::sectionsShareOneLabelColumn()
{
    // Only labels with a buddy are form rows. All 13 rows must share one label x and one field x
    // in view coordinates, even across separate group boxes.
    std::set<int> labelLefts;
    std::set<int> fieldLefts;
    int rows = 0;
    for (const QLabel *label : m_view->findChildren<QLabel *>()) {
        if (label->buddy() == nullptr)
            continue;
        ++rows;
        labelLefts.insert(label->mapTo(m_view.get(), QPoint(0, 0)).x());
        fieldLefts.insert(label->buddy()->mapTo(m_view.get(), QPoint(0, 0)).x());
    }
    QCOMPARE(rows, 13);
    QCOMPARE(labelLefts.size(), std::size_t(1));
    QCOMPARE(fieldLefts.size(), std::size_t(1));
}

void EnterpriseRegistrationViewTest::sectionsFillTheSheetDownToTheFooter()
{
    // Measures the distance from the lowest group box bottom to the top of the submit button's
    // parent, in view coordinates.
    const auto gapAboveFooter = [this] {
        const QList<QGroupBox *> sections = m_view->findChildren<QGroupBox *>();
        int lastBottom = 0;
        for (const QGroupBox *section : sections)
            lastBottom = std::max(lastBottom, section->mapTo(m_view.get(), QPoint(0, section->height())).y());
        return submit()->parentWidget()->mapTo(m_view.get(), QPoint(0, 0)).y() - lastBottom;
    };
    // The form's bottom margin, and a pixel or so per row where the spare height does not
    // divide evenly.
    const int allowed = 18 + 13;
    // QTRY retries while the layout settles after the view is shown.
    QTRY_VERIFY2(gapAboveFooter() <= allowed, qPrintable(QString::number(gapAboveFooter())));

    // Making the view 60 pixels taller must be absorbed by the sections, not left as a gap above
    // the footer.
    m_view->resize(m_view->width(), m_view->height() + 60);
    QTRY_VERIFY2(gapAboveFooter() <= allowed, qPrintable(QString::number(gapAboveFooter())));
    saveScreenshot(m_view.get(), QStringLiteral("registration-taller"));
}

void EnterpriseRegistrationViewTest::acceptedRegistrationIsGreenAndKeepsTheForm()
{
    // The service answers the next POST with 201 and the created profile.
    m_store->service().on("POST", kRegisterPath, ScriptedResponse::json(kCreatedProfile, 201));
    fillRequired();
    typeText(field("industry"), QStringLiteral("制造业"));
    // Snapshot of the form before submitting, used to show that an accepted registration leaves
    // the inputs as typed.
    const brannoway::EnterpriseRegistration typed = m_view->form();
    QTest::mouseClick(submit(), Qt::LeftButton);
    // The button disables immediately on click and stays disabled while the request runs.
    QVERIFY(!submit()->isEnabled());

    QTRY_VERIFY(!m_view->isWorking());
    QCOMPARE(message()->text(), QStringLiteral("注册成功，请使用新账号登录。"));
    QVERIFY(m_view->messageIsSuccess());
    // A success message must be drawn with green dominating red.
    QVERIFY(message()->palette().color(QPalette::WindowText).green() >
            message()->palette().color(QPalette::WindowText).red());
    QCOMPARE(m_view->form(), typed);
    // The confirmation is checked separately because canSubmitRegistration takes it apart from the
    // form.
    QCOMPARE(field("confirmation")->text(), QStringLiteral("Secret12"));
    QVERIFY(submit()->isEnabled());
    const nlohmann::json sent = m_store->service().lastRequest().json();
    // The body carries 12 keys; optional fields left empty are sent as empty strings rather than
    // omitted.
    QCOMPARE(sent.size(), std::size_t(12));
    QCOMPARE(sent.at("industry").get<std::string>(), std::string("制造业"));
    QCOMPARE(sent.at("company_short_name").get<std::string>(), std::string());
    QCOMPARE(sent.at("enterprise_scale").get<std::string>(), std::string());
    saveScreenshot(m_view.get(), QStringLiteral("registration-accepted"));

    // After a success the same form can be sent again, which makes a second POST.
    QTest::mouseClick(submit(), Qt::LeftButton);
    QTRY_COMPARE(m_store->service().requestCount("POST", kRegisterPath), std::size_t(2));
    QTRY_VERIFY(!m_view->isWorking());
}

// A 409 refusal shows the server's detail text verbatim and keeps the form.
void EnterpriseRegistrationViewTest::refusedRegistrationIsRedAndKeepsTheForm()
{
    // A refusal whose text happens to contain "成功" is still a refusal.
    m_store->service().on("POST", kRegisterPath,
                          ScriptedResponse::json({{"detail", "注册未成功：该邮箱已被使用"}}, 409));
    fillRequired();
    const brannoway::EnterpriseRegistration typed = m_view->form();
    QTest::mouseClick(submit(), Qt::LeftButton);

    QTRY_VERIFY(!m_view->isWorking());
    QCOMPARE(message()->text(), QStringLiteral("注册未成功：该邮箱已被使用"));
    QVERIFY(!m_view->messageIsSuccess());
    // A refusal is drawn with red dominating green.
    QVERIFY(message()->palette().color(QPalette::WindowText).red() >
            message()->palette().color(QPalette::WindowText).green());
    QCOMPARE(m_view->form(), typed);
    saveScreenshot(m_view.get(), QStringLiteral("registration-refused"));

    // An HTML body with status 200 is still not a success; the view shows its unrecognized-data
    // message instead.
    m_store->service().on("POST", kRegisterPath,
                          ScriptedResponse::text("<html>busy</html>", 200, "text/html"));
    QTest::mouseClick(submit(), Qt::LeftButton);
    QTRY_VERIFY(!m_view->isWorking());
    QCOMPARE(message()->text(), QStringLiteral("服务端返回了无法识别的数据。"));
}

// Registers the class with the screen test runner.
CALDERWICK_SCREEN_TEST(EnterpriseRegistrationViewTest)
#include "EnterpriseRegistrationViewTest.moc"
