/*
 * Drives a register form sheet through its check, send and finish cycle in a shown window. The
 * sheet has three text fields, and its save carries two ordered checks: a blank reference is
 * refused, and so is a digest that is not 64 hex digits as typed. The save's submit records each
 * form state in a shared `Sent` and keeps the `finished` callback, so each test decides when a
 * send ends and whether it succeeds or fails. Tests type through the form view, click submit, then
 * read the error label, the button and the sheet's state. The sheet deletes itself on close, so it
 * is held through a `QPointer` that turns null once Qt destroys it.
 */
#include "Calderwick/registers/RegisterFormSheet.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Calderwick/kit/UserMessage.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "Calderwick/registers/RegisterFields.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace calderwick;
using namespace calderwick::testsupport;

namespace {

// The checks' messages; the error label is compared with them verbatim, so they must match what
// `testSave` attaches.
constexpr const char *kNoReference = "请填写编号";
constexpr const char *kBadDigest = "摘要必须为 64 位十六进制";
// A digest that passes `sha256AsTyped`: exactly 64 lowercase hex characters with nothing around
// them.
const std::string kDigest(64, 'a');

/// A reference, a digest and a link emptied after every send.
const RegisterSheetDescription &testSheet()
{
    // A function-local static, so every sheet of the run is built from the same description and
    // the returned reference stays valid after the sheet is gone.
    static const RegisterSheetDescription kSheet{
        "登记测试记录",
        RegisterForm{.sections = {{"",
                                   {fields::line("reference", "编号"), fields::line("digest", "摘要"),
                                    fields::line("link", "地址")}}}},
        480,
        320,
        {"link"},
    };
    return kSheet;
}

/// What the sheet handed its submissions: the state each was built from, and the `finished`
/// of the last, held until the test ends it.
struct Sent
{
    std::vector<RegisterFormState> bodies;
    std::function<void(std::exception_ptr)> finished;
};

// Both lambdas hold the shared `Sent`, so it outlives a deleted sheet and a held `finished` can
// still be called, which the last test relies on.
RegisterSheetSave testSave(const std::shared_ptr<Sent> &sent)
{
    return {.checks = {{checks::nonBlank({"reference"}), kNoReference},
                       {checks::sha256AsTyped("digest"), kBadDigest}},
            .submit = [sent](const RegisterFormState &state) -> RegisterSheetSubmission {
                sent->bodies.push_back(state);
                // Storing `finished` instead of calling it leaves the sheet busy until the test
                // calls it: null ends the send as a success, an exception ends it as a failure.
                return [sent](std::function<void(std::exception_ptr)> finished) {
                    sent->finished = std::move(finished);
                };
            }};
}

} // namespace

class RegisterFormSheetTest : public ScreenTest
{
    Q_OBJECT

protected:
    void initScreen() override
    {
        m_sent = std::make_shared<Sent>();
        m_sheet = new RegisterFormSheet(testSheet(), testSheet().form.defaults(), testSave(m_sent), {});
        // The sheet deletes itself once accepting closes it, which the success path waits for at
        // the end.
        m_sheet->setAttribute(Qt::WA_DeleteOnClose);
        QVERIFY(showActive(m_sheet));
    }
    // `data()` is null once the sheet has deleted itself, and deleting null does nothing, so
    // cleanup holds whichever way a test ended.
    void cleanupScreen() override { delete m_sheet.data(); }

    void type(const std::string &key, const QString &text)
    {
        auto *field = qobject_cast<QLineEdit *>(m_sheet->formView()->input(key));
        QVERIFY(field != nullptr);
        // Selecting all and pressing Delete empties the field first, so the typed text replaces
        // the default instead of being appended to it.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        typeText(field, text);
    }
    void submit() { QTest::mouseClick(m_sheet->submitButton(), Qt::LeftButton); }

    std::shared_ptr<Sent> m_sent;
    QPointer<RegisterFormSheet> m_sheet;

private slots:
    void aRefusedCheckShowsTheFirstFailureAndSendsNothing_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("digest");
        QTest::addColumn<QString>("message");
        // With both checks failing, only the first check's message shows, because the checks are
        // tried in order.
        QTest::newRow("both fail: the first check speaks")
            << QString() << QStringLiteral("x") << kNoReference;
        // Spaces alone count as blank even though the digest here is valid.
        QTest::newRow("a blank reference")
            << QStringLiteral("  ") << QString::fromStdString(kDigest) << kNoReference;
        QTest::newRow("the digest alone") << QStringLiteral("R-1") << QStringLiteral("x") << kBadDigest;
    }
    void aRefusedCheckShowsTheFirstFailureAndSendsNothing()
    {
        QFETCH(QString, reference);
        QFETCH(QString, digest);
        QFETCH(QString, message);
        type("reference", reference);
        type("digest", digest);
        type("link", QStringLiteral("https://h/x"));
        submit();
        QCOMPARE(m_sheet->errorLabel()->text(), message);
        QVERIFY(m_sheet->errorLabel()->isVisible());
        // The refused submit never reached `submit`, so nothing was recorded and the button stays
        // usable.
        QVERIFY(m_sent->bodies.empty());
        QVERIFY(m_sheet->submitButton()->isEnabled());
        // A refusal was not a send: even the cleared key keeps its text.
        QCOMPARE(m_sheet->state().text("link"), std::string("https://h/x"));
    }

    void aSubmissionIsBusyThenShowsItsFailureOrCloses()
    {
        type("reference", QStringLiteral("R-1"));
        type("digest", QString::fromStdString(kDigest));
        type("link", QStringLiteral("https://h/x"));
        submit();
        QCOMPARE(m_sent->bodies.size(), std::size_t(1));
        QCOMPARE(m_sent->bodies.front().text("reference"), std::string("R-1"));
        // Until `finished` is called the sheet counts as busy: the button is disabled and no stale
        // error shows.
        QVERIFY(!m_sheet->submitButton()->isEnabled());
        QVERIFY(m_sheet->errorLabel()->isHidden());

        const auto failure =
            std::make_exception_ptr(brannoway::EnterpriseAPIError::server(422, "编号已存在"));
        // A server failure comes back as an exception; the label shows the same text `userMessage`
        // makes of it. The reference survives, but "link" is emptied in both the state and its
        // line edit, because the send did take place.
        m_sent->finished(failure);
        QCOMPARE(m_sheet->errorLabel()->text(), userMessage(failure));
        QVERIFY(m_sheet->errorLabel()->isVisible());
        QVERIFY(m_sheet->submitButton()->isEnabled());
        QCOMPARE(m_sheet->state().text("reference"), std::string("R-1"));
        QCOMPARE(m_sheet->state().text("link"), std::string());
        QCOMPARE(qobject_cast<QLineEdit *>(m_sheet->formView()->input("link"))->text(), QString());

        // Resending with an empty link is accepted, since no check reads "link"; starting a new
        // send hides the previous error.
        submit();
        QCOMPARE(m_sent->bodies.size(), std::size_t(2));
        QVERIFY(m_sheet->errorLabel()->isHidden());
        m_sent->finished(nullptr);
        QCOMPARE(m_sheet->result(), int(QDialog::Accepted));
        // Deletion on close is deferred to the event loop, so the pointer turns null only after
        // events are processed, hence the retrying check.
        QTRY_VERIFY(m_sheet.isNull());
    }

    // The presenter's part outlives the sheet: its end reaches no sheet.
    void aSubmissionEndingAfterTheSheetWentTouchesNothing()
    {
        type("reference", QStringLiteral("R-1"));
        type("digest", QString::fromStdString(kDigest));
        submit();
        QVERIFY(m_sent->finished);
        // The sheet is gone while its submission is still pending; calling the held `finished`
        // afterwards must leave the pointer null and touch nothing.
        delete m_sheet.data();
        m_sent->finished(nullptr);
        QVERIFY(m_sheet.isNull());
    }
};

CALDERWICK_SCREEN_TEST(RegisterFormSheetTest)
#include "RegisterFormSheetTest.moc"
