/*
 * Exercises F14SourceCheckSection through its pickers, buttons and lines, as a user would. Each
 * test signs in itself and calls show(), which builds and activates the section with the default
 * actions against scripted pages. It then waits with settled() until no task runs and the
 * section's controller is loading nothing and not checking. The cases cover the no-context line,
 * how full and short pages set the picker counts and paging buttons, which controls are off during
 * a page load or a check, and when a receipt or the mismatch line shows.
 */
#include "Calderwick/globallegal/investment/F14SourceCheckSection.h"
#include "Calderwick/globallegal/investment/F14SourceCheckController.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/TaskRunner.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/app/globallegal/SourceCheckTestPages.h"
// moc loses track of the namespaces after this header; it declares nothing moc needs.
#ifndef Q_MOC_RUN
#include "tests/core/globallegal/GlobalLegalFixtures.h"
#endif
#include "tests/core/globallegal/SourceCheckFixtures.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// The file's own namespace keeps its helpers apart from the other test files of a unity batch.
namespace f14section_tests {

using namespace calderwick;
using namespace calderwick::testsupport;
using namespace calderwick::sourcechecktest;
namespace stand_in = brannoway::testing;
using namespace brannoway::testing::sourcecheckfixtures;
using brannoway::testing::globallegalfixtures::kPageBinding;
using nlohmann::json;
using stand_in::ScriptedResponse;

// The same endpoint paths as the controller test; kNoContext is the single line shown when no
// source-check context exists.
const std::string kBindingsPath =
    stand_in::kAPI + "/company/global-legal/due-diligence/cells/" + kCellID + "/evidence-bindings";
const std::string kImportsPath = stand_in::kAPI + "/company/global-legal/projects/proj-7/file-import-records";
const std::string kCheckPath = kBindingsPath + "/" + kPageBindingID + "/source-check";
const QString kNoContext = QStringLiteral("当前身份或企业上下文无原文核验权限。");

} // namespace f14section_tests

using namespace f14section_tests;

class F14SourceCheckSectionTest : public ScreenTest
{
    Q_OBJECT

protected:
    // Nothing signs in here, so a test that does not sign in runs signed out. The import page
    // holds one record, a short page.
    void initScreen() override
    {
        m_store->service().on("GET", kBindingsPath, pagesOf(kPageBinding));
        m_store->service().on("GET", kImportsPath, pagesOf(kImportRecord, 1));
        m_store->service().on("POST", kCheckPath, ScriptedResponse::json(kPageReceipt));
    }
    void cleanupScreen() override { m_section.reset(); }

    void show()
    {
        m_section = std::make_unique<F14SourceCheckSection>(
            brannoway::EnterpriseDueDiligenceCell::decode(kCell), m_store->model(),
            f14SourceCheckActions(*m_store->model()));
        m_section->resize(720, 460);
        QVERIFY(showActive(m_section.get()));
    }

    [[nodiscard]] bool settled() const
    {
        // Waits not only on the task count but also on the controller of the section being idle;
        // unlike the controller test, it runs no extra event pass afterward.
        return QTest::qWaitFor([this] {
            return runningTaskCount() == 0 && !m_section->controller()->bindingPage().isLoading() &&
                   !m_section->controller()->importPage().isLoading() && !m_section->controller()->checking();
        });
    }

    /// Picks an entry of a picker as a user does.
    static void choose(QComboBox *picker, const QString &text)
    {
        // A missing entry fails with the text itself as the message; pick then selects the index
        // as a user does.
        const int index = picker->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        pick(picker, index);
    }

    std::unique_ptr<F14SourceCheckSection> m_section;

private slots:
    // Without a source-check context the section shows its header, its caption and one line,
    // and asks for nothing.
    void withoutContextOnlyTheLineShows()
    {
        struct Case
        {
            const char *name;
            // A profile of nullopt means the case runs signed out.
            std::optional<json> profile;
        };
        json member = stand_in::ownerProfile("user_1", "ent_01");
        // The owner profile of ent_01 with is_company_owner turned off.
        member["is_company_owner"] = false;
        const Case cases[] = {
            {"no profile", std::nullopt},
            {"another enterprise", stand_in::ownerProfile("user_1", "ent_02")},
            {"not the owner", member},
        };
        for (const Case &c : cases) {
            if (c.profile)
                QVERIFY(m_store->signIn(*c.profile));
            show();
            // Waits 50 ms so any request that showing started would already be recorded when
            // counted.
            QTest::qWait(50);
            QVERIFY2(m_section->noContextLine()->isVisible(), c.name);
            QCOMPARE(m_section->noContextLine()->text(), kNoContext);
            // The header still names the cell and its version from kCell when there is no context.
            QCOMPARE(m_section->headerLine()->text(), QStringLiteral("DD-FIN-02 · 单元格 v4"));
            QVERIFY2(!m_section->controls()->isVisible(), c.name);
            QVERIFY(!m_section->receipt()->isVisible());
            QVERIFY(!m_section->messageLine()->isVisible());
            QCOMPARE(m_store->service().requestCount("GET", kBindingsPath), 0u);
            QCOMPARE(m_store->service().requestCount("GET", kImportsPath), 0u);
            // Signs out so the next case starts without a profile.
            if (c.profile)
                m_store->workspace()->signOut();
        }
        saveScreenshot(m_section.get(), QStringLiteral("source-check-no-context"));
    }

    // The pages fill the pickers after "请选择"; a full page offers the next one, a short one
    // does not; while a page loads the pickers and the check are off, the refresh is off too.
    void thePagesFillThePickersAndTheirButtons()
    {
        QVERIFY(m_store->signIn(stand_in::ownerProfile("user_1", "ent_01")));
        show();
        QVERIFY(settled());
        QVERIFY(!m_section->noContextLine()->isVisible());
        // 51 entries: the leading placeholder plus a full page of 50 bindings. The import picker
        // has 2, one record after it.
        QCOMPARE(m_section->bindingPicker()->count(), 51);
        QCOMPARE(m_section->bindingPicker()->itemText(0), QStringLiteral("请选择"));
        QCOMPARE(m_section->bindingPicker()->itemText(1), QStringLiteral("EV-2024-017 · v3"));
        QCOMPARE(m_section->importPicker()->count(), 2);
        QCOMPARE(m_section->importPicker()->itemText(1), QStringLiteral("IMP-2024-9 · pdf · v2"));
        // The full binding page enables next, offset 0 disables previous, and the short import
        // page disables its next. No pair is picked, so check stays off.
        QVERIFY(m_section->nextBindingButton()->isEnabled());
        QVERIFY(!m_section->previousBindingButton()->isEnabled());
        QVERIFY(!m_section->nextImportButton()->isEnabled());
        QVERIFY(!m_section->checkButton()->isEnabled());
        QVERIFY(m_section->refreshButton()->isEnabled());
        QCOMPARE(m_section->bindingPageCaption()->text(), QStringLiteral("绑定 offset 0 · 每页 50"));
        saveScreenshot(m_section.get(), QStringLiteral("source-check-pages"));

        // The next page is held and empty, so the loading state can be inspected.
        auto held = std::make_shared<stand_in::HeldAnswer>(ScriptedResponse::json(json::array()));
        m_store->service().on("GET", kBindingsPath, held->handler());
        m_section->nextBindingButton()->click();
        // The caption moves to offset 50 at the click, before the page arrives.
        QCOMPARE(m_section->bindingPageCaption()->text(), QStringLiteral("绑定 offset 50 · 每页 50"));
        QVERIFY(!m_section->bindingPicker()->isEnabled());
        QVERIFY(!m_section->importPicker()->isEnabled());
        QVERIFY(!m_section->refreshButton()->isEnabled());
        QVERIFY(!m_section->checkButton()->isEnabled());
        // Previous is on, since the offset is now 50.
        QVERIFY(m_section->previousBindingButton()->isEnabled());
        QVERIFY(m_section->spinner()->isVisible());
        held->release();
        QVERIFY(settled());
        // The empty page leaves only the placeholder and, being short, disables next.
        QCOMPARE(m_section->bindingPicker()->count(), 1);
        QVERIFY(!m_section->nextBindingButton()->isEnabled());

        // 49 records are one short of a full page, so next stays off after the refresh.
        m_store->service().on("GET", kBindingsPath, pagesOf(kPageBinding, 49));
        m_section->refreshButton()->click();
        QVERIFY(settled());
        QCOMPARE(m_section->bindingPicker()->count(), 50);
        QVERIFY(!m_section->nextBindingButton()->isEnabled());
    }

    // A valid receipt shows its three lines until the pair changes; a pair that does not belong
    // together shows the mismatch line and no check.
    void aReceiptShowsWhileItsPairIsChosen()
    {
        QVERIFY(m_store->signIn(stand_in::ownerProfile("user_1", "ent_01")));
        // A second import, fir-10, differing in reference and declared format; the picker lists it
        // as IMP-XLSX · xlsx · v2.
        json sheet = kImportRecord;
        sheet["id"] = "fir-10";
        sheet["import_reference"] = "IMP-XLSX";
        sheet["declared_file_format"] = "xlsx";
        m_store->service().on("GET", kImportsPath,
                              ScriptedResponse::json(json::array({kImportRecord, sheet})));
        show();
        QVERIFY(settled());
        choose(m_section->bindingPicker(), QStringLiteral("EV-2024-017 · v3"));
        choose(m_section->importPicker(), QStringLiteral("IMP-2024-9 · pdf · v2"));
        QVERIFY(!m_section->mismatchLine()->isVisible());
        QVERIFY(m_section->checkButton()->isEnabled());
        m_section->checkButton()->click();
        // While a check runs the pickers are off but refresh stays on, unlike during a page load.
        QVERIFY(!m_section->bindingPicker()->isEnabled());
        QVERIFY(m_section->refreshButton()->isEnabled());
        QTRY_VERIFY(m_section->receipt()->isVisible());
        const QList<QLabel *> lines = m_section->receiptLines();
        QCOMPARE(lines.at(0)->text(), QStringLiteral("核验时原文匹配"));
        // Only the start of the second line is compared.
        QVERIFY(lines.at(1)->text().startsWith(
            QStringLiteral("仅 2024-05-02T09:30:00Z 时点有效（checked_at_only）")));
        QCOMPARE(lines.at(2)->text(), QStringLiteral("PDF · 48213 bytes · Unicode code point [100, 117)"));
        saveScreenshot(m_section.get(), QStringLiteral("source-check-receipt"));

        // Picking the xlsx import makes a pair that does not match. The receipt hides, the
        // mismatch line shows and check turns off.
        choose(m_section->importPicker(), QStringLiteral("IMP-XLSX · xlsx · v2"));
        QVERIFY(!m_section->receipt()->isVisible());
        QVERIFY(m_section->mismatchLine()->isVisible());
        QCOMPARE(m_section->mismatchLine()->text(), QStringLiteral("来源、摘要或定位类型不匹配，不能核验。"));
        QVERIFY(!m_section->checkButton()->isEnabled());
        saveScreenshot(m_section.get(), QStringLiteral("source-check-mismatch"));

        // The receipt goes with a page change and with the refresh as well.
        choose(m_section->importPicker(), QStringLiteral("IMP-2024-9 · pdf · v2"));
        m_section->checkButton()->click();
        QTRY_VERIFY(m_section->receipt()->isVisible());
        // Refresh hides the receipt at the click and, once the pages return, puts the binding
        // picker back on its first entry.
        m_section->refreshButton()->click();
        QVERIFY(!m_section->receipt()->isVisible());
        QVERIFY(settled());
        QCOMPARE(m_section->bindingPicker()->currentIndex(), 0);
    }
};

CALDERWICK_SCREEN_TEST(F14SourceCheckSectionTest)
#include "F14SourceCheckSectionTest.moc"
