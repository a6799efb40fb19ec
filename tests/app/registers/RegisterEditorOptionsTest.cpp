/*
 * Tests RegisterEditorFlow's save path together with RegisterFormView and RegisterRowWidget.
 * Family builds a one-kind description whose write blocks on a promise the test fulfils, counts
 * completed writes and can throw a 422 server error. start wraps that description in a flow whose
 * hooks record "dismiss" and "saved" into Run::events. The flow tests cover which check or body
 * failure wins relative to the busy flag, the hook order for each save order, a sheet closed
 * during its write, and a failed write. The remaining tests check field visibility, pickers, link
 * refreshing, the user-change hook and the row widget's buttons.
 */
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "Calderwick/registers/RegisterEditorFlow.h"
#include "Calderwick/registers/RegisterFields.h"
#include "Calderwick/registers/RegisterFormView.h"
#include "Calderwick/registers/RegisterRowWidget.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <future>

using namespace calderwick;
using namespace calderwick::testsupport;

namespace {

/// A one-kind register whose write waits for the test to let it answer.
struct Family
{
    // set_value may be called only once per promise, so each test opens a Family's gate at most
    // once. The write lambdas wait on shared copies of the future.
    std::shared_ptr<std::promise<void>> gate = std::make_shared<std::promise<void>>();
    std::shared_future<void> opened = gate->get_future().share();
    // Held in a shared_ptr so the write lambdas can increment a count that the test still reads
    // afterwards.
    std::shared_ptr<int> writes = std::make_shared<int>(0);
    // Captured by value when description() builds the kind, so it must be set before start.
    bool failing = false;

    std::shared_ptr<RegisterDescription> description(RegisterSaveOrder order, RegisterBodyStage stage) const
    {
        auto description = std::make_shared<RegisterDescription>();
        description->editor.saveOrder = order;
        RegisterKind kind;
        kind.key = "alpha";
        kind.referenceLabel = "甲编号";
        kind.form.sections = {{"", {{.type = RegisterFieldType::Line, .key = "name", .label = "名称"}}}};
        // "甲" is one character: it passes the non-blank check before the busy flag and fails the
        // two-character check after it.
        kind.checksBeforeBusy = {{checks::nonBlank({"name"}), "请填写名称。"}};
        kind.checksAfterBusy = {{checks::atLeastCharacters("name", 2), "名称至少 2 个字符。"}};
        kind.bodyStage = stage;
        // The "坏" input throws while the body is being built, before any write callable exists.
        // Every other input gets a write that waits for the gate and counts itself.
        kind.buildWrite = [gate = opened, writes = writes,
                           failing = failing](const RegisterEditorInput &input) -> RegisterWrite {
            if (input.state.text("name") == "坏")
                throw RegisterInputError("无法组成请求。");
            // The stop token is not consulted, so a started write runs to its end even after its
            // flow is gone.
            return [gate, writes, failing](std::stop_token) {
                gate.wait();
                ++*writes;
                if (failing)
                    throw brannoway::EnterpriseAPIError::server(422, "refused");
                return RegisterRow{.id = "r1"};
            };
        };
        description->kinds = {kind};
        return description;
    }
};

} // namespace

class RegisterEditorOptionsTest : public ScreenTest
{
    Q_OBJECT

protected:
    // The sheet is a Qt child of the presenter. flow is declared last, so it is destroyed first,
    // while the sheet and presenter still exist.
    struct Run
    {
        std::unique_ptr<QObject> presenter = std::make_unique<QObject>();
        QObject *sheet = new QObject(presenter.get());
        std::vector<std::string> events;
        std::unique_ptr<RegisterEditorFlow> flow;
    };

    /// A flow of `family` whose hooks record "dismiss", "saved" and the busy flag's ends.
    std::unique_ptr<Run> start(const Family &family, RegisterSaveOrder order,
                               RegisterBodyStage stage = RegisterBodyStage::AfterBusy,
                               std::function<void(std::function<void()>)> reloadThen = {})
    {
        auto run = std::make_unique<Run>();
        // Run lives on the heap, so the raw pointer captured by the hooks stays valid after the
        // unique_ptr is returned.
        Run *raw = run.get();
        RegisterEditorFlow::Hooks hooks;
        hooks.changed = [] {};
        hooks.dismiss = [raw] { raw->events.push_back("dismiss"); };
        hooks.onSaved = [raw] { raw->events.push_back("saved"); };
        // Empty unless a test passes a reload; only the ReloadThenDismiss test does.
        hooks.reloadThen = std::move(reloadThen);
        run->flow =
            std::make_unique<RegisterEditorFlow>(family.description(order, stage), RegisterEditorTarget{},
                                                 "p-1", run->sheet, run->presenter.get(), hooks);
        return run;
    }

private slots:
    void checksBeforeTheBusyFlagSendNothing()
    {
        Family family;
        // The gate is opened up front, so any write would finish at once; writes staying at 0
        // proves nothing was sent.
        family.gate->set_value();
        auto run = start(family, RegisterSaveOrder::DismissThenSaved);
        run->flow->save();
        QCOMPARE(run->flow->error().value_or(""), std::string("请填写名称。"));
        QVERIFY(!run->flow->isSubmitting());
        run->flow->state().set("name", "甲");
        run->flow->save(); // fails after the flag: a failed write's path
        QCOMPARE(run->flow->error().value_or(""), std::string("名称至少 2 个字符。"));
        QVERIFY(!run->flow->isSubmitting());
        // Gives any queued write time to run before the count is read.
        QTest::qWait(20);
        QCOMPARE(*family.writes, 0);
    }

    void aBodyBuiltBeforeTheFlagFailsAsARedLine()
    {
        Family family;
        family.gate->set_value();
        // "坏" is also one character, so it fails the after-busy check as well; the message shown
        // reveals whether the body was built before or after that check.
        for (const RegisterBodyStage stage : {RegisterBodyStage::BeforeBusy, RegisterBodyStage::AfterBusy}) {
            auto run = start(family, RegisterSaveOrder::DismissThenSaved, stage);
            run->flow->state().set("name", "坏");
            run->flow->save();
            // Before the flag the body's failure wins over the later check; after it, the check.
            QCOMPARE(run->flow->error().value_or(""),
                     std::string(stage == RegisterBodyStage::BeforeBusy ? "无法组成请求。"
                                                                        : "名称至少 2 个字符。"));
        }
    }

    void eachSaveOrder()
    {
        // PresenterCloses leaves dismissing to the presenter, so only "saved" is recorded.
        const std::pair<RegisterSaveOrder, std::vector<std::string>> cases[] = {
            {RegisterSaveOrder::DismissThenSaved, {"dismiss", "saved"}},
            {RegisterSaveOrder::ClosureThenDismiss, {"saved", "dismiss"}},
            {RegisterSaveOrder::PresenterCloses, {"saved"}},
        };
        for (const auto &[order, events] : cases) {
            Family family;
            auto run = start(family, order);
            run->flow->state().set("name", "甲乙");
            run->flow->save();
            // With the gate still closed, the flow stays submitting and its confirm button stays
            // disabled.
            QVERIFY(run->flow->isSubmitting());
            QVERIFY(!run->flow->confirmEnabled());
            family.gate->set_value();
            QTRY_VERIFY(!run->flow->isSubmitting());
            QCOMPARE(run->events, events);
        }
    }

    // The sheet stays, its button off, until the presenter's reload has ended; a sheet closed
    // while its write ran still has the presenter reload.
    void reloadThenDismissWaitsForTheReload()
    {
        Family family;
        family.gate->set_value();
        // Collects the end callbacks that the flow passes to reloadThen; calling one ends that
        // reload.
        std::vector<std::function<void()>> reloads;
        auto run = start(family, RegisterSaveOrder::ReloadThenDismiss, RegisterBodyStage::AfterBusy,
                         [&](std::function<void()> ended) { reloads.push_back(std::move(ended)); });
        run->flow->state().set("name", "甲乙");
        run->flow->save();
        QTRY_COMPARE(reloads.size(), std::size_t(1));
        QVERIFY(run->events.empty());
        QVERIFY(run->flow->isSubmitting());
        reloads.front()();
        QCOMPARE(run->events, std::vector<std::string>{"dismiss"});
        QVERIFY(!run->flow->isSubmitting());

        Family gone;
        auto closed = start(gone, RegisterSaveOrder::ReloadThenDismiss, RegisterBodyStage::AfterBusy,
                            [&](std::function<void()> ended) { reloads.push_back(std::move(ended)); });
        closed->flow->state().set("name", "甲乙");
        closed->flow->save();
        // The sheet and flow are destroyed while the write waits. Opening the gate afterwards
        // still reaches reloadThen, but ending that reload records no dismiss.
        auto flow = std::move(closed->flow);
        delete closed->sheet;
        flow.reset();
        gone.gate->set_value();
        QTRY_COMPARE(reloads.size(), std::size_t(2));
        reloads.back()();
        QVERIFY(closed->events.empty());
    }

    void aClosedSheetsWriteStillReloadsThePresenter()
    {
        Family family;
        auto run = start(family, RegisterSaveOrder::DismissThenSaved);
        run->flow->state().set("name", "甲乙");
        run->flow->save();
        // The sheet goes while its write waits: the write is not stopped, and only the
        // presenter's part runs when it answers.
        auto flow = std::move(run->flow);
        delete run->sheet;
        flow.reset();
        family.gate->set_value();
        // Only the presenter's "saved" hook runs, and the write completed exactly once.
        QTRY_COMPARE(run->events, std::vector<std::string>{"saved"});
        QCOMPARE(*family.writes, 1);
    }

    void aFailedWriteShowsItsTextAndKeepsTheInputs()
    {
        Family family;
        // Set before start because the flag is captured when the write is built.
        family.failing = true;
        auto run = start(family, RegisterSaveOrder::DismissThenSaved);
        run->flow->state().set("name", "甲乙");
        run->flow->save();
        family.gate->set_value();
        QTRY_VERIFY(!run->flow->isSubmitting());
        QVERIFY(run->flow->error().has_value());
        QCOMPARE(run->flow->state().text("name"), std::string("甲乙"));
        // A failed write fires no hooks, and the sheet keeps its input.
        QVERIFY(run->events.empty());
    }

    void formFieldsFollowTheirDescription()
    {
        RegisterForm form;
        // Picker rows are the empty option at 0, then the codes in order. "b" shows its codeLabels
        // text at row 2, and the default "a" selects row 1.
        form.sections = {{"分组",
                          {{.type = RegisterFieldType::CodePicker,
                            .key = "mode",
                            .label = "方式",
                            .defaultValue = "a",
                            .codes = {"a", "b"},
                            .codeLabels = {{"b", "乙方式"}},
                            .emptyOption = "未选"},
                           {.type = RegisterFieldType::Line,
                            .key = "onlyB",
                            .label = "仅乙",
                            .visibility = {.field = "mode", .values = {"b"}}},
                           {.type = RegisterFieldType::Line,
                            .key = "onlyBeta",
                            .label = "仅乙类",
                            .visibility = {.kinds = {"beta"}}},
                           {.type = RegisterFieldType::Lines,
                            .key = "reason",
                            .label = "原因",
                            .visibility = {.modes = RegisterModes::ReassessOnly}},
                           {.type = RegisterFieldType::LinkPicker,
                            .key = "link",
                            .label = "关联",
                            .emptyOption = "无",
                            .linkSource = "links"},
                           {.type = RegisterFieldType::Stepper,
                            .key = "count",
                            .label = "数量",
                            .defaultValue = "3",
                            .minimum = 1,
                            .maximum = 9},
                           {.type = RegisterFieldType::DateTime, .key = "when", .label = "时间"},
                           {.type = RegisterFieldType::Caption, .label = "说明文字"}}}};
        // A value set on a hidden field is kept and reappears when the field becomes visible.
        RegisterFormState state = form.defaults();
        state.set("onlyB", "kept while hidden");
        state.set("link", "l2");
        std::vector<RegisterLink> links = {{"l1", "L-1 · 一"}, {"l2", "L-2 · 二"}};
        // The view edits this same state object, as the check after the pick shows.
        RegisterFormView view(form, RegisterEditorMode::Create, "alpha", state,
                              [&links](const std::string &) { return links; });
        QVERIFY(showActive(&view));
        auto *mode = qobject_cast<QComboBox *>(view.input("mode"));
        QCOMPARE(mode->itemText(2), QStringLiteral("乙方式"));
        QCOMPARE(mode->currentIndex(), 1);
        // onlyB needs mode "b", onlyBeta needs kind "beta" while this view is "alpha", and reason
        // needs Reassess mode while this view is Create.
        QVERIFY(!view.isFieldShown("onlyB"));
        QVERIFY(!view.isFieldShown("onlyBeta"));
        QVERIFY(!view.isFieldShown("reason"));
        pick(mode, 2);
        QCOMPARE(state.text("mode"), std::string("b"));
        QVERIFY(view.isFieldShown("onlyB"));
        QCOMPARE(qobject_cast<QLineEdit *>(view.input("onlyB"))->text(), QStringLiteral("kept while hidden"));

        auto *link = qobject_cast<QComboBox *>(view.input("link"));
        // Link rows are "无" at 0, then l1 and l2, so the stored "l2" selects row 2.
        QCOMPARE(link->currentText(), QStringLiteral("L-2 · 二"));
        // A list as it was leaves the picker alone (an open popup stays as the user left it).
        int refills = 0;
        // Counts removed rows, which shows whether the picker was rebuilt.
        connect(link->model(), &QAbstractItemModel::rowsRemoved, this, [&refills] { ++refills; });
        view.refreshLinks();
        QCOMPARE(refills, 0);
        links = {{"l0", "L-0 · 零"}, {"l2", "L-2 · 二"}};
        view.refreshLinks();
        // In the new list the empty option is at 0, l0 at 1 and l2 at 2, so the index stays on
        // l2's record.
        QCOMPARE(link->currentIndex(), 2); // the selection follows its record
        links = {{"l0", "L-0 · 零"}};
        view.refreshLinks();
        QCOMPARE(link->currentIndex(), -1); // gone from the list: no row, the value kept
        QCOMPARE(state.text("link"), std::string("l2"));

        QCOMPARE(qobject_cast<QSpinBox *>(view.input("count"))->value(), 3);
        // The minimum of a DateTime field is close to the current time, within 60 seconds.
        QVERIFY(qobject_cast<QDateTimeEdit *>(view.input("when"))
                    ->minimumDateTime()
                    .secsTo(QDateTime::currentDateTime()) < 60);
        saveScreenshot(&view, QStringLiteral("register-options-form"));
    }

    void aToggleAndTheUserChangeHook()
    {
        RegisterForm form;
        form.sections = {{"",
                          {fields::toggle("flagged", "需要标记"),
                           {.type = RegisterFieldType::Line, .key = "name", .label = "名称"},
                           {.type = RegisterFieldType::Line, .key = "copy", .label = "副本"}}}};
        std::vector<std::string> calls;
        // The hook fills "copy" whenever the user edits "name". Its own set calls are not reported
        // back to it.
        form.userChanged = [&calls](const std::string &key, RegisterFormState &hooked) {
            calls.push_back(key);
            if (key == "name")
                hooked.set("copy", "copy of " + hooked.text("name"));
        };
        RegisterFormState state = form.defaults();
        // A toggle defaults to false.
        QVERIFY(!state.flag("flagged"));
        state.setFlag("flagged", true);
        state.set("name", "from a record");
        RegisterFormView view(form, RegisterEditorMode::Reassess, "alpha", state,
                              [](const std::string &) { return std::vector<RegisterLink>{}; });
        QVERIFY(showActive(&view));
        auto *box = qobject_cast<QCheckBox *>(view.input("flagged"));
        QVERIFY(box->isChecked());
        // Filling the widgets from the state must not count as a user change.
        QVERIFY(calls.empty()); // filling the form from the state is not a user change

        box->click();
        // Flags are stored as text, so unchecking the box yields "false".
        QCOMPARE(state.text("flagged"), std::string("false"));
        auto *name = qobject_cast<QLineEdit *>(view.input("name"));
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("x"));
        QCOMPARE(state.text("copy"), std::string("copy of from a recordx"));
        QCOMPARE(qobject_cast<QLineEdit *>(view.input("copy"))->text(),
                 QStringLiteral("copy of from a recordx"));
        // Only the two user edits are reported; the hook's write to "copy" is not.
        QCOMPARE(calls, (std::vector<std::string>{"flagged", "name"}));
        view.reloadFromState();
        // Reloading widgets from the state fires no hook calls.
        QCOMPARE(calls.size(), std::size_t(2));
    }

    void aRowWidgetForShortLists()
    {
        RegisterRowWidget row({.title = QStringLiteral("甲"),
                               .status = QStringLiteral("待复核"),
                               .facts = QStringLiteral("A · B"),
                               .versionLine = QStringLiteral("v2 · 仅人工复核"),
                               .alarmText = QStringLiteral("异常")});
        // A row built from these fields has no reassess button, but it shows the alarm text.
        QVERIFY(row.reassessButton() == nullptr);
        QCOMPARE(row.alarmLine()->textLabel()->text(), QStringLiteral("异常"));
        int histories = 0;
        // Clicking the history button emits historyClicked once.
        connect(&row, &RegisterRowWidget::historyClicked, this, [&histories] { ++histories; });
        row.historyButton()->click();
        QCOMPARE(histories, 1);
    }
};

// Registers the class with the screen test runner.
CALDERWICK_SCREEN_TEST(RegisterEditorOptionsTest)
#include "RegisterEditorOptionsTest.moc"
