/*
 * Exercises the diligence command sheet against a real diligence store whose HTTP traffic goes to
 * a scripted service. `initScreen` signs in, scripts the register plus a richer detail for
 * "subject-1", and loads the store once, so every test starts with three authorizations and two
 * snapshots and an empty request log. `open` builds each sheet with a clock fixed at 2025-01-01
 * that counts its reads, and the small helpers look rows up by their visible title. The tests
 * cover row layout and presets, how record pickers follow store refreshes, how submit waits on the
 * confirmation toggle and the store, cancel and refusal paths, failed-then-successful writes, and
 * the JSON bodies that writes send.
 */
#include "Calderwick/diligence/EnterpriseEntityDiligenceCommandSheet.h"
#include "Calderwick/diligence/EnterpriseEntityDiligenceStore.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/support/DiligenceAnswers.h"
#include "tests/support/StandInStore.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
using nlohmann::json;
using stand_in::ScriptedResponse;
using Sheet = EnterpriseEntityDiligenceSheet;

// Registers the sheet type with Qt's meta-type system so `QTest::addColumn<Sheet>` and
// `QFETCH(Sheet, ...)` can carry it as test data.
Q_DECLARE_METATYPE(EnterpriseEntityDiligenceSheet)

namespace {

// Sixty-four characters, the width of a hex SHA-256 digest, typed into every digest row that must
// pass local checks.
const QString kCommandSheetDigest = QString(64, QLatin1Char('a'));

/// The detail of "subject-1" with a lapsed authorization before the fixture's valid one, a
/// second valid one after it, and a second snapshot.
void scriptRicherDetail(stand_in::StandInService &service)
{
    // The fixture's valid authorization is the base; the other two records are patched copies, so
    // they differ only in the listed fields.
    const json valid = stand_in::diligenceFixtureRecord("authorizations", "authorization-1");
    // Marked not currently valid and placed first, so the picker tests can show that lapsed
    // records are left out and the first valid one is taken.
    const json lapsed = stand_in::patched(
        valid,
        {{"id", "authorization-0"}, {"is_currently_valid", false}, {"purpose_description", "已失效的授权"}});
    const json second =
        stand_in::patched(valid, {{"id", "authorization-2"}, {"purpose_description", "第二项授权"}});
    // The array order (lapsed, valid, second) is what `detail().authorizations` holds after
    // loading; `writesCarryTheFormAndTheRecord` relies on index 1 being "authorization-1".
    service.on("GET", stand_in::diligenceSubjectPath("subject-1", "authorizations"),
               ScriptedResponse::json(json::array({lapsed, valid, second})));
    const json first = stand_in::diligenceFixtureRecord("snapshots", "snapshot-1");
    // Only the publisher changes, which is what lets the snapshot picker labels "市场监管部门 ·
    // corporate_registry" and "法院 · corporate_registry" be told apart.
    const json older = stand_in::patched(first, {{"id", "snapshot-2"}, {"source_publisher", "法院"}});
    service.on("GET", stand_in::diligenceSubjectPath("subject-1", "snapshots"),
               ScriptedResponse::json(json::array({first, older})));
}

// Converts UTF-8 literals into a list in the given order, for exact comparison with `rowTitles()`.
QStringList titles(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list << QString::fromUtf8(text);
    return list;
}

} // namespace

/// The command sheet over a real diligence store on the stand-in register.
class EnterpriseEntityDiligenceCommandSheetTest : public ScreenTest
{
    Q_OBJECT

private slots:
    // Data-driven: one row per sheet kind, each with its expected row titles and a screenshot
    // name.
    void everyFormShowsItsRows_data();
    void everyFormShowsItsRows();
    void formsStartFromTheirPresets();
    void recordPickersFollowTheStoreButArePrefilledOnce();
    void submitWaitsForTheToggleAndForTheStore();
    void cancelWritesNothing();
    void aRefusedBodySendsNothing();
    void aFailedWriteKeepsTheFormAndALaterSuccessClosesIt();
    void writesCarryTheFormAndTheRecord();

private:
    void initScreen() override;
    void cleanupScreen() override;
    std::unique_ptr<EnterpriseEntityDiligenceCommandSheet> open(Sheet sheet);
    static QLineEdit *field(EnterpriseEntityDiligenceCommandSheet &sheet, const char *title);
    static EnterpriseValuePicker *picker(EnterpriseEntityDiligenceCommandSheet &sheet, const char *title);
    static void type(EnterpriseEntityDiligenceCommandSheet &sheet, const char *title, const QString &text);
    std::size_t posts() const;

    // Rebuilt in every `initScreen` over the signed-in model, so no test sees another's lists or
    // submitting state.
    std::unique_ptr<EnterpriseEntityDiligenceStore> m_diligence;
    // Incremented by the clock passed to each sheet; the authorization test expects exactly one
    // read per submit.
    int m_clockReads = 0;
};

void EnterpriseEntityDiligenceCommandSheetTest::initScreen()
{
    // Everything after this needs a signed-in model, because the store's actions are built from
    // it.
    QVERIFY(m_store->signIn());
    stand_in::scriptDiligenceRegister(m_store->service());
    // Scripted after the register so its handlers take over the two "subject-1" paths, just as the
    // later `on` calls in the picker test replace earlier answers.
    scriptRicherDetail(m_store->service());
    m_diligence =
        std::make_unique<EnterpriseEntityDiligenceStore>(enterpriseEntityDiligenceActions(*m_store->model()));
    bool loaded = false;
    m_diligence->refresh({}, [&loaded] { loaded = true; });
    // Waits through the event loop until the refresh callback fires, so the sheets see loaded
    // lists when they open.
    QTRY_VERIFY(loaded);
    // Three here means the richer detail was served, not the plain fixture.
    QCOMPARE(m_diligence->detail().authorizations.size(), std::size_t(3));
    // Clears the loading GETs so `posts()` and `requestCount` see only what the test itself
    // triggers.
    m_store->service().clearRequests();
    m_clockReads = 0;
}

void EnterpriseEntityDiligenceCommandSheetTest::cleanupScreen()
{
    // Drops the store so the next test builds a fresh one in `initScreen`.
    m_diligence.reset();
}

std::unique_ptr<EnterpriseEntityDiligenceCommandSheet>
EnterpriseEntityDiligenceCommandSheetTest::open(Sheet sheet)
{
    // Fixed at 2025-01-01 so date fields in request bodies are predictable; the counter shows how
    // often the sheet reads the time.
    auto clock = [this] {
        ++m_clockReads;
        return brannoway::EnterpriseDate(std::chrono::sys_days{std::chrono::year{2025} / 1 / 1});
    };
    auto form = std::make_unique<EnterpriseEntityDiligenceCommandSheet>(std::move(sheet), m_diligence.get(),
                                                                        nullptr, clock);
    // A sheet that fails to become active only logs a warning; the test goes on and its later
    // checks report the problem.
    if (!showActive(form.get()))
        qWarning("the sheet did not become active");
    return form;
}

QLineEdit *EnterpriseEntityDiligenceCommandSheetTest::field(EnterpriseEntityDiligenceCommandSheet &sheet,
                                                            const char *title)
{
    // Null when no row has that title or the row is not a line edit, so callers that dereference
    // it expect the row to exist.
    return qobject_cast<QLineEdit *>(sheet.row(QString::fromUtf8(title)));
}

EnterpriseValuePicker *
EnterpriseEntityDiligenceCommandSheetTest::picker(EnterpriseEntityDiligenceCommandSheet &sheet,
                                                  const char *title)
{
    // Like `field`, but for rows shown as value pickers.
    return qobject_cast<EnterpriseValuePicker *>(sheet.row(QString::fromUtf8(title)));
}

void EnterpriseEntityDiligenceCommandSheetTest::type(EnterpriseEntityDiligenceCommandSheet &sheet,
                                                     const char *title, const QString &text)
{
    QLineEdit *edit = field(sheet, title);
    // A failure here records the error and returns from this helper only, not from the calling
    // test.
    QVERIFY2(edit != nullptr, title);
    // Clears first so preset text such as "CN" is replaced rather than extended.
    edit->clear();
    typeText(edit, text);
}

std::size_t EnterpriseEntityDiligenceCommandSheetTest::posts() const
{
    // Counts only POSTs logged since `initScreen` cleared the log; GETs from refreshes are
    // ignored.
    std::size_t count = 0;
    for (const auto &request : m_store->service().requests())
        count += request.method == "POST" ? 1 : 0;
    return count;
}

void EnterpriseEntityDiligenceCommandSheetTest::everyFormShowsItsRows_data()
{
    QTest::addColumn<Sheet>("sheet");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("picture");
    // The revoke and resolve sheets need the record they act on; these two carry just enough
    // fields to build those sheets.
    brannoway::EnterpriseEntityDiligenceCorrection correction;
    correction.id = "correction-1";
    correction.statement = "登记地址已于二月变更。";
    brannoway::EnterpriseEntityDiligenceAuthorization authorization;
    authorization.id = "authorization-1";
    authorization.purposeDescription = "签约前核验交易对手";
    authorization.version = 3;

    QTest::newRow("create subject") << Sheet{Sheet::CreateSubject{}}
                                    << titles({"主体类型", "法定名称", "辖区代码", "登记标识 SHA-256",
                                               "登记标识掩码", "别名（逗号分隔）"})
                                    << QStringLiteral("diligence-command-subject");
    QTest::newRow("register authorization")
        << Sheet{Sheet::CreateAuthorization{}}
        << titles({"合法目的", "处理依据", "目的说明（至少 8 字）", "允许类别（逗号分隔）",
                   "授权证据 SHA-256", "告知状态"})
        << QStringLiteral("diligence-command-authorization");
    QTest::newRow("revoke authorization") << Sheet{Sheet::RevokeAuthorization{authorization}}
                                          << titles({"授权", "当前版本", "撤销原因", "撤销证据 SHA-256"})
                                          << QStringLiteral("diligence-command-revoke");
    QTest::newRow("enter snapshot") << Sheet{Sheet::CreateSnapshot{}}
                                    << titles({"查询授权", "资料类别", "来源类型", "发布机构",
                                               "来源引用 SHA-256", "接收凭证 SHA-256", "内容载荷 SHA-256",
                                               "核验状态", "溯源说明（至少 8 字）"})
                                    << QStringLiteral("diligence-command-snapshot");
    QTest::newRow("record relationship")
        << Sheet{Sheet::CreateRelationship{}}
        << titles({"查询授权", "来源快照", "关联方显示名", "关联主体 ID（与摘要二选一）",
                   "关联方引用 SHA-256（与 ID 二选一）", "关系类型", "持有比例 %（股东/受益所有人必填）"})
        << QStringLiteral("diligence-command-relationship");
    QTest::newRow("submit correction")
        << Sheet{Sheet::CreateCorrection{}}
        << titles({"来源快照", "原因", "更正说明（至少 8 字）", "更正证据 SHA-256"})
        << QStringLiteral("diligence-command-correction");
    QTest::newRow("reject correction")
        << Sheet{Sheet::ResolveCorrection{correction, "reject"}}
        << titles({"复核决定", "更正内容", "复核说明", "复核证据 SHA-256", "替代快照 ID（可选）"})
        << QStringLiteral("diligence-command-resolve");
}

// For each sheet kind: rows appear in exactly the expected order, the toggle shows the sheet's own
// confirmation text and starts unchecked, submit starts disabled, no error shows, and the sheet is
// at least 600 by 500.
void EnterpriseEntityDiligenceCommandSheetTest::everyFormShowsItsRows()
{
    QFETCH(Sheet, sheet);
    QFETCH(QStringList, rows);
    QFETCH(QString, picture);
    const auto form = open(sheet);
    QCOMPARE(form->rowTitles(), rows);
    QCOMPARE(form->confirmToggle()->text(), sheet.confirmationText());
    QVERIFY(!form->confirmToggle()->isChecked());
    QVERIFY(!form->submitButton()->isEnabled());
    QVERIFY(!form->errorLabel()->isVisible());
    QVERIFY(form->width() >= 600 && form->height() >= 500);
    saveScreenshot(form.get(), picture);
}

// Preset values: the picker reports the raw value ("company") while showing its label ("企业").
void EnterpriseEntityDiligenceCommandSheetTest::formsStartFromTheirPresets()
{
    const auto subject = open({Sheet::CreateSubject{}});
    QCOMPARE(picker(*subject, "主体类型")->value(), QStringLiteral("company"));
    QCOMPARE(picker(*subject, "主体类型")->currentText(), QStringLiteral("企业"));
    QCOMPARE(field(*subject, "辖区代码")->text(), QStringLiteral("CN"));

    const auto authorization = open({Sheet::CreateAuthorization{}});
    QCOMPARE(picker(*authorization, "合法目的")->value(), QStringLiteral("counterparty_due_diligence"));
    QCOMPARE(picker(*authorization, "处理依据")->value(), QStringLiteral("legitimate_interest_assessed"));
    QCOMPARE(picker(*authorization, "告知状态")->value(), QStringLiteral("not_applicable"));
    QCOMPARE(field(*authorization, "允许类别（逗号分隔）")->text(),
             QStringLiteral("registration,ownership,control"));

    brannoway::EnterpriseEntityDiligenceCorrection correction;
    // Markup in the statement must appear literally, which the plain-text format check below
    // confirms.
    correction.statement = "<b>登记地址</b>";
    const auto accept = open({Sheet::ResolveCorrection{correction, "accept"}});
    QCOMPARE(accept->title(), QStringLiteral("接受更正"));
    QCOMPARE(qobject_cast<QLabel *>(accept->row(QStringLiteral("复核决定")))->text(), QStringLiteral("接受"));
    const auto *statement = qobject_cast<QLabel *>(accept->row(QStringLiteral("更正内容")));
    QCOMPARE(statement->text(), QStringLiteral("<b>登记地址</b>"));
    QCOMPARE(statement->textFormat(), Qt::PlainText);
    // A decision other than "accept", here "withdraw", shows "驳回" instead of "接受".
    const auto reject = open({Sheet::ResolveCorrection{correction, "withdraw"}});
    QCOMPARE(qobject_cast<QLabel *>(reject->row(QStringLiteral("复核决定")))->text(), QStringLiteral("驳回"));
}

// Of the three loaded authorizations the lapsed one is left out, so the picker lists two and the
// sheet takes the first valid one as its choice.
void EnterpriseEntityDiligenceCommandSheetTest::recordPickersFollowTheStoreButArePrefilledOnce()
{
    const auto form = open({Sheet::CreateRelationship{}});
    EnterpriseValuePicker *authorizations = picker(*form, "查询授权");
    EnterpriseValuePicker *snapshots = picker(*form, "来源快照");
    QCOMPARE(authorizations->count(), 2);
    QCOMPARE(authorizations->itemText(0), QStringLiteral("签约前核验交易对手"));
    QCOMPARE(authorizations->itemText(1), QStringLiteral("第二项授权"));
    QCOMPARE(form->form().authorizationID, std::string("authorization-1"));
    QCOMPARE(authorizations->currentText(), QStringLiteral("签约前核验交易对手"));
    QCOMPARE(snapshots->count(), 2);
    // Snapshot options are labelled "publisher · category" in the store's order, and the first
    // snapshot is prefilled.
    QCOMPARE(snapshots->itemText(0), QStringLiteral("市场监管部门 · corporate_registry"));
    QCOMPARE(snapshots->itemText(1), QStringLiteral("法院 · corporate_registry"));
    QCOMPARE(form->form().snapshotID, std::string("snapshot-1"));

    // The store's lists change: the options follow, the choice stays.
    const json second =
        stand_in::patched(stand_in::diligenceFixtureRecord("authorizations", "authorization-1"),
                          {{"id", "authorization-2"}, {"purpose_description", "第二项授权"}});
    m_store->service().on("GET", stand_in::diligenceSubjectPath("subject-1", "authorizations"),
                          ScriptedResponse::json(json::array({second})));
    m_store->service().on("GET", stand_in::diligenceSubjectPath("subject-1", "snapshots"),
                          ScriptedResponse::json(json::array()));
    bool loaded = false;
    m_diligence->refresh({}, [&loaded] { loaded = true; });
    QTRY_VERIFY(loaded);
    // The options now mirror the new lists (one authorization, no snapshots) while the chosen IDs
    // stay as they were, even though "snapshot-1" is no longer offered.
    QCOMPARE(authorizations->count(), 1);
    QCOMPARE(snapshots->count(), 0);
    QCOMPARE(form->form().authorizationID, std::string("authorization-1"));
    QCOMPARE(form->form().snapshotID, std::string("snapshot-1"));

    // A form shown now finds nothing to take.
    const auto later = open({Sheet::CreateCorrection{}});
    QCOMPARE(later->form().snapshotID, std::string());
    QCOMPARE(picker(*later, "来源快照")->count(), 0);
}

// Submit is enabled only once the toggle is checked, and is disabled again for as long as the
// store is submitting.
void EnterpriseEntityDiligenceCommandSheetTest::submitWaitsForTheToggleAndForTheStore()
{
    const auto form = open({Sheet::CreateCorrection{}});
    type(*form, "更正说明（至少 8 字）", QStringLiteral("登记地址已于二月变更。"));
    type(*form, "更正证据 SHA-256", kCommandSheetDigest);
    QVERIFY(!form->submitButton()->isEnabled());
    form->confirmToggle()->click();
    QVERIFY(form->submitButton()->isEnabled());

    const std::string path = stand_in::diligenceSubjectPath("subject-1", "corrections");
    // The held answer keeps the POST unanswered until `release()`, holding the store in its
    // submitting state for the checks in between.
    stand_in::HeldAnswer answer(ScriptedResponse::json(stand_in::diligenceFixture("corrections").at(0)));
    m_store->service().on("POST", path, answer.handler());
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    QVERIFY(m_diligence->isSubmitting());
    QVERIFY(!form->submitButton()->isEnabled());
    // The rows stay open to edits while the write runs.
    QVERIFY(field(*form, "更正说明（至少 8 字）")->isEnabled());
    // Waits until the request actually reaches the service, so exactly one POST is in flight
    // before the answer is released.
    QVERIFY(QTest::qWaitFor([&] { return m_store->service().requestCount("POST", path) == 1; }));

    answer.release();
    QTRY_VERIFY(!form->isVisible());
    // A successful write closes the sheet as accepted, and no second POST was sent.
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QVERIFY(!m_diligence->isSubmitting());
    QCOMPARE(m_store->service().requestCount("POST", path), std::size_t(1));
}

void EnterpriseEntityDiligenceCommandSheetTest::cancelWritesNothing()
{
    // Cancel closes the sheet as rejected whether or not the toggle was checked.
    for (const bool confirmed : {false, true}) {
        const auto form = open({Sheet::CreateSubject{}});
        type(*form, "法定名称", QStringLiteral("上海示例供应链有限公司"));
        form->confirmToggle()->setChecked(confirmed);
        QTest::mouseClick(form->cancelButton(), Qt::LeftButton);
        QVERIFY(!form->isVisible());
        QCOMPARE(form->result(), int(QDialog::Rejected));
    }
    // Lets queued events run so a POST triggered by cancel would be logged before counting.
    QTest::qWait(0);
    QCOMPARE(posts(), std::size_t(0));

    // Cancelled while its write runs: the write ends in the store, the form stays cancelled.
    const auto form = open({Sheet::CreateCorrection{}});
    type(*form, "更正说明（至少 8 字）", QStringLiteral("登记地址已于二月变更。"));
    type(*form, "更正证据 SHA-256", kCommandSheetDigest);
    form->confirmToggle()->click();
    const std::string path = stand_in::diligenceSubjectPath("subject-1", "corrections");
    stand_in::HeldAnswer answer(ScriptedResponse::json(stand_in::diligenceFixture("corrections").at(0)));
    m_store->service().on("POST", path, answer.handler());
    // Counts `finished` so the test can show the dialog ends only once, even though the write
    // completes after the cancel.
    QSignalSpy finished(form.get(), &QDialog::finished);
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    QTest::mouseClick(form->cancelButton(), Qt::LeftButton);
    answer.release();
    QTRY_VERIFY(!m_diligence->isSubmitting());
    // The write already sent still goes through in the store, but the sheet's result stays
    // Rejected.
    QCOMPARE(m_store->service().requestCount("POST", path), std::size_t(1));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(form->result(), int(QDialog::Rejected));
}

// Bodies that fail local checks never reach the store: `isSubmittingChanged` is not emitted and no
// POST is logged.
void EnterpriseEntityDiligenceCommandSheetTest::aRefusedBodySendsNothing()
{
    const auto subject = open({Sheet::CreateSubject{}});
    // A one-character legal name is refused with the subject form's message while the sheet stays
    // open.
    type(*subject, "法定名称", QStringLiteral("上"));
    subject->confirmToggle()->click();
    // Created before the relationship sheet, so this spy also covers the refusals below.
    QSignalSpy submitting(m_diligence.get(), &EnterpriseEntityDiligenceStore::isSubmittingChanged);
    QTest::mouseClick(subject->submitButton(), Qt::LeftButton);
    QVERIFY(subject->isVisible());
    QVERIFY(subject->errorLabel()->isVisible());
    QCOMPARE(subject->errorLabel()->text(), QStringLiteral("请完整填写主体并确认仅作人工登记。"));
    QCOMPARE(submitting.count(), 0);

    const auto relationship = open({Sheet::CreateRelationship{}});
    type(*relationship, "关联方显示名", QStringLiteral("示例控股"));
    type(*relationship, "关联主体 ID（与摘要二选一）", QStringLiteral("subject-2"));
    // Each value is refused because it cannot become a basis-point count: NaN and infinity have no
    // value, and 1e30 percent times 100 (1e32) is too large to represent. A valid value like 12.5
    // gives 1250, as the last test shows.
    for (const QString &percent : {QStringLiteral("nan"), QStringLiteral("inf"), QStringLiteral("1e30")}) {
        type(*relationship, "持有比例 %（股东/受益所有人必填）", percent);
        relationship->confirmToggle()->setChecked(true);
        QTest::mouseClick(relationship->submitButton(), Qt::LeftButton);
        QCOMPARE(relationship->errorLabel()->text(), QStringLiteral("持有比例无法换算为基点。"));
    }
    // Saved after the last refusal, so the error label is shown in the screenshot.
    saveScreenshot(relationship.get(), QStringLiteral("diligence-command-refused"));
    QTest::qWait(0);
    QCOMPARE(submitting.count(), 0);
    QCOMPARE(posts(), std::size_t(0));
}

void EnterpriseEntityDiligenceCommandSheetTest::aFailedWriteKeepsTheFormAndALaterSuccessClosesIt()
{
    const auto form = open({Sheet::CreateCorrection{}});
    // As the user picks: the picker reports the option it was activated on.
    EnterpriseValuePicker *reason = picker(*form, "原因");
    // Index 0 of the reason picker maps to "identity_mismatch", as the check below shows.
    reason->setCurrentIndex(0);
    emit reason->activated(0);
    type(*form, "更正说明（至少 8 字）", QStringLiteral("登记地址已于二月变更。"));
    type(*form, "更正证据 SHA-256", kCommandSheetDigest);
    form->confirmToggle()->click();
    // Snapshot of the form before submitting, for comparison after the failed write.
    const EnterpriseEntityDiligenceForm typed = form->form();
    QCOMPARE(typed.reasonCategory, std::string("identity_mismatch"));

    const std::string path = stand_in::diligenceSubjectPath("subject-1", "corrections");
    // A 409 with a "detail" field; the sheet shows that detail as its error text.
    m_store->service().on("POST", path, ScriptedResponse::json({{"detail", "快照已有待处理的更正"}}, 409));
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    QTRY_COMPARE(form->errorLabel()->text(), QStringLiteral("快照已有待处理的更正"));
    // After the failure, submit is enabled again and the toggle stays checked, so the user can
    // retry at once.
    QTRY_VERIFY(form->submitButton()->isEnabled());
    QVERIFY(form->isVisible());
    QVERIFY(form->confirmToggle()->isChecked());
    EnterpriseEntityDiligenceForm kept = form->form();
    // The only field allowed to differ after the failure is the error message; everything typed or
    // picked is kept.
    kept.errorMessage.reset();
    QCOMPARE(kept, typed);
    QCOMPARE(field(*form, "更正说明（至少 8 字）")->text(), QStringLiteral("登记地址已于二月变更。"));
    saveScreenshot(form.get(), QStringLiteral("diligence-command-failed"));

    m_store->service().on("POST", path,
                          ScriptedResponse::json(stand_in::diligenceFixture("corrections").at(0)));
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    QTRY_VERIFY(!form->isVisible());
    QCOMPARE(form->result(), int(QDialog::Accepted));
    // Two POSTs: the refused 409 and the accepted retry.
    QCOMPARE(m_store->service().requestCount("POST", path), std::size_t(2));
}

void EnterpriseEntityDiligenceCommandSheetTest::writesCarryTheFormAndTheRecord()
{
    // Returns the body of the first logged POST to `path`, or a null JSON value if none was sent,
    // so a later `at` throws instead of reading a stale body.
    auto sent = [this](const std::string &path) {
        for (const auto &request : m_store->service().requests()) {
            if (request.method == "POST" && request.path == path)
                return request.json();
        }
        return json();
    };
    const std::string subject = stand_in::diligenceSubjectPath("subject-1");

    // Index 1 is "authorization-1", the valid record; its version is set to 3 so the sent
    // `expected_version` can be traced back to the record.
    brannoway::EnterpriseEntityDiligenceAuthorization authorization =
        m_diligence->detail().authorizations.at(1);
    authorization.version = 3;
    const std::string revokePath = subject + "/authorizations/authorization-1/revoke";
    m_store->service().on("POST", revokePath,
                          ScriptedResponse::json(stand_in::diligenceFixture("authorizations").at(0)));
    const auto revoke = open({Sheet::RevokeAuthorization{authorization}});
    // The read-only version row shows the record's version as it will be sent.
    QCOMPARE(qobject_cast<QLabel *>(revoke->row(QStringLiteral("当前版本")))->text(), QStringLiteral("3"));
    type(*revoke, "撤销原因", QStringLiteral("项目终止"));
    type(*revoke, "撤销证据 SHA-256", kCommandSheetDigest);
    revoke->confirmToggle()->click();
    QTest::mouseClick(revoke->submitButton(), Qt::LeftButton);
    QTRY_VERIFY(!revoke->isVisible());
    QCOMPARE(sent(revokePath).at("expected_version").get<int>(), 3);

    // The version is set to 2 so `expected_version` in the body can be matched to this record.
    brannoway::EnterpriseEntityDiligenceCorrection correction = m_diligence->detail().corrections.at(0);
    correction.version = 2;
    const std::string resolvePath = subject + "/corrections/correction-1/resolve";
    m_store->service().on("POST", resolvePath,
                          ScriptedResponse::json(stand_in::diligenceFixture("corrections").at(0)));
    const auto resolve = open({Sheet::ResolveCorrection{correction, "reject"}});
    type(*resolve, "复核说明", QStringLiteral("证据不足"));
    type(*resolve, "复核证据 SHA-256", kCommandSheetDigest);
    // Whitespace alone counts as empty, so the optional replacement key is left out of the body.
    type(*resolve, "替代快照 ID（可选）", QStringLiteral("  "));
    resolve->confirmToggle()->click();
    QTest::mouseClick(resolve->submitButton(), Qt::LeftButton);
    QTRY_VERIFY(!resolve->isVisible());
    const json resolution = sent(resolvePath);
    QCOMPARE(resolution.at("expected_version").get<int>(), 2);
    QCOMPARE(resolution.at("decision").get<std::string>(), std::string("reject"));
    QVERIFY(!resolution.contains("replacement_snapshot_id"));

    const std::string relationshipPath = subject + "/relationships";
    m_store->service().on("POST", relationshipPath,
                          ScriptedResponse::json(stand_in::diligenceFixture("relationships").at(0)));
    const auto relationship = open({Sheet::CreateRelationship{}});
    type(*relationship, "关联方显示名", QStringLiteral("示例控股"));
    // Surrounding spaces are trimmed before sending, so "subject-2" goes out as typed minus the
    // padding.
    type(*relationship, "关联主体 ID（与摘要二选一）", QStringLiteral(" subject-2 "));
    // Percent to basis points is times 100: 12.5 becomes 1250.
    type(*relationship, "持有比例 %（股东/受益所有人必填）", QStringLiteral("12.5"));
    relationship->confirmToggle()->click();
    QTest::mouseClick(relationship->submitButton(), Qt::LeftButton);
    QTRY_VERIFY(!relationship->isVisible());
    const json related = sent(relationshipPath);
    QCOMPARE(related.at("ownership_basis_points").get<int>(), 1250);
    QCOMPARE(related.at("related_subject_id").get<std::string>(), std::string("subject-2"));
    // Authorization and snapshot were never touched, so the body carries the prefilled first valid
    // authorization and first snapshot.
    QCOMPARE(related.at("authorization_id").get<std::string>(), std::string("authorization-1"));
    QCOMPARE(related.at("source_snapshot_id").get<std::string>(), std::string("snapshot-1"));

    const std::string authorizationPath = subject + "/authorizations";
    m_store->service().on("POST", authorizationPath,
                          ScriptedResponse::json(stand_in::diligenceFixture("authorizations").at(0)));
    const auto create = open({Sheet::CreateAuthorization{}});
    type(*create, "目的说明（至少 8 字）", QStringLiteral("签约前核验交易对手"));
    type(*create, "授权证据 SHA-256", kCommandSheetDigest);
    create->confirmToggle()->click();
    // Reset just before the click so the count covers only this submit.
    m_clockReads = 0;
    QTest::mouseClick(create->submitButton(), Qt::LeftButton);
    QTRY_VERIFY(!create->isVisible());
    // One clock read feeds all three dates, so they share the same base day.
    QCOMPARE(m_clockReads, 1);
    const json registered = sent(authorizationPath);
    // From the fixed clock: valid_from is 2025-01-01, expires_at is 30 days later (2025-01-31),
    // and retention_until is one year later (2026-01-01).
    QCOMPARE(registered.at("valid_from").get<std::string>(), std::string("2025-01-01T00:00:00Z"));
    QCOMPARE(registered.at("expires_at").get<std::string>(), std::string("2025-01-31T00:00:00Z"));
    QCOMPARE(registered.at("retention_until").get<std::string>(), std::string("2026-01-01T00:00:00Z"));
}

// The Q_OBJECT class is defined in this source file, so its moc output is included right after the
// test registration.
CALDERWICK_SCREEN_TEST(EnterpriseEntityDiligenceCommandSheetTest)
#include "EnterpriseEntityDiligenceCommandSheetTest.moc"
