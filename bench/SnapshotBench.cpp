// The cost of `snapshot()` while the store publishes lists of 10,000 cases, evidence items,
// employees and contracts: what every store notification costs the GUI thread.

#include "Brannoway/cases/EnterpriseCasesSlice.h"
#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/contracts/EnterpriseContractsSlice.h"
#include "Brannoway/employees/EnterpriseEmployeesSlice.h"
#include "Brannoway/evidence/EnterpriseEvidenceSlice.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"
#include "tests/support/InMemorySessionPersistence.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <string>

namespace {

using brannoway::EnterpriseWorkspace;

// Each of the four lists gets this many records, so one snapshot covers 40,000 records in all.
constexpr int kRecords = 10'000;

/// A text of `count` CJK characters, as record fields typically hold.
std::string text(int count)
{
    // Appends the same CJK character `count` times, so the byte length is `count` times that
    // character's UTF-8 length, not `count`.
    std::string out;
    for (int i = 0; i < count; ++i)
        out += "案";
    return out;
}

/// The four lists a store of a large enterprise publishes.
struct Lists
{
    // One slice per published list; `makeLists` fills only the slice's record vector and leaves
    // every other slice member at its default.
    brannoway::EnterpriseCasesSlice cases;
    brannoway::EnterpriseEvidenceSlice evidences;
    brannoway::EnterpriseEmployeesSlice employees;
    brannoway::EnterpriseContractsSlice contracts;
};

Lists makeLists()
{
    Lists lists;
    // References bound into `lists`, so every push below lands in the object that is returned.
    auto &[cases, evidences, employees, contracts] = lists;
    // Index `i` gives one record of each kind with matching ids: for example, i = 7 yields
    // "case-7", "evidence-7", "employee-7" and "contract-7". Only cases carry a description, a
    // status and a date.
    for (int i = 0; i < kRecords; ++i) {
        const std::string id = std::to_string(i);
        brannoway::EnterpriseCase item;
        item.id = "case-" + id;
        item.caseNumber = "(2026)京0105民初" + id + "号";
        item.caseName = text(12);
        item.description = text(60);
        item.status = "active";
        item.createdAt = "2026-03-01T08:00:00Z";
        cases.cases.push_back(std::move(item));
        brannoway::EnterpriseEvidence evidence;
        evidence.id = "evidence-" + id;
        evidence.name = text(16);
        evidences.evidences.push_back(std::move(evidence));
        brannoway::EnterpriseEmployee employee;
        employee.id = "employee-" + id;
        employee.username = "member" + id;
        employees.employees.push_back(std::move(employee));
        brannoway::EnterpriseContract contract;
        contract.id = "contract-" + id;
        contract.title = text(20);
        contracts.contracts.push_back(std::move(contract));
    }
    return lists;
}

std::shared_ptr<EnterpriseWorkspace> storeWithLists()
{
    // The address lies under the reserved .invalid domain, which DNS never resolves.
    auto workspace = EnterpriseWorkspace::create(
        brannoway::EnterpriseAPIClient(brannoway::EnterpriseAPIConfiguration("https://service.invalid")),
        std::make_shared<brannoway::testing::InMemorySessionPersistence>());
    Lists lists = makeLists();
    // All four slices are moved in within a single `withState` callback, so the local `lists`
    // holds only moved-from slices afterwards.
    workspace->withState([&](EnterpriseWorkspace::Locked &locked) {
        locked.publish(std::move(lists.cases));
        locked.publish(std::move(lists.evidences));
        locked.publish(std::move(lists.employees));
        locked.publish(std::move(lists.contracts));
    });
    return workspace;
}

void snapshotWithTenThousandRecordsPerList(benchmark::State &state)
{
    // The store is built before the timed loop, so building the 40,000 records is not counted.
    const std::shared_ptr<EnterpriseWorkspace> workspace = storeWithLists();
    // `DoNotOptimize` keeps each snapshot from being discarded unused. The snapshot is destroyed
    // within the same iteration, so its release is timed too.
    for (auto _ : state)
        benchmark::DoNotOptimize(workspace->snapshot());
    // One item per snapshot, so the reported items per second equal snapshots per second.
    state.SetItemsProcessed(state.iterations());
    // Shuts the store down before the last shared pointer to it is dropped.
    workspace->shutdown();
}
BENCHMARK(snapshotWithTenThousandRecordsPerList)->Unit(benchmark::kNanosecond);

/// What a snapshot cost when it copied the published lists record by record: the figure the
/// shared slices are measured against.
void deepCopyOfTheSameLists(benchmark::State &state)
{
    // Built once outside the loop, so only the copy and the destruction of `copy` at the end of
    // each iteration are timed.
    const Lists lists = makeLists();
    for (auto _ : state) {
        Lists copy = lists;
        benchmark::DoNotOptimize(copy);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(deepCopyOfTheSameLists)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char **argv)
{
    // Initialised before `storeWithLists` creates a client, and cleaned up only after every
    // benchmark has finished.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Consumes Google Benchmark's own flags from `argc`/`argv`, such as a filter.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    curl_global_cleanup();
    return 0;
}
