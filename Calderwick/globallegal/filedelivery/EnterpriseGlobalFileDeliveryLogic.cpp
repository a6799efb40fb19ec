/*
 * Turns the file delivery lists into screen text, and turns the action form into write requests.
 * f18LoadStep plans each read of a load from the lists stored so far. f18Header, f18Counts and the
 * row functions derive the header buttons, the counts line and the row labels from those same
 * lists. For the form, f18Form and f18Sheet return one shared description per sheet kind, and
 * f18Checks gates the typed state. f18Request then builds the body that the kind sends, and
 * f18Send dispatches that body by its variant type to the matching action.
 */
#include "EnterpriseGlobalFileDeliveryLogic.h"

#include "Brannoway/support/Text.h"
#include "Brannoway/support/TextSearch.h"
#include "Brannoway/support/Timestamps.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "Calderwick/registers/RegisterFields.h"

#include <array>
#include <type_traits>

namespace calderwick {

// The screen.

std::optional<F18LoadStep> f18LoadStep(const F18Lists &lists, std::size_t index)
{
    using List = F18LoadStep::List;
    // The four project-wide reads come first, at indices 0 to 3. The findings and grants steps
    // after them are planned from the jobs and packages these reads store, so they can only exist
    // once those lists are filled.
    constexpr std::array<List, 4> kProjectLists{List::Imports, List::Jobs, List::Packages, List::Events};
    if (index < kProjectLists.size())
        return F18LoadStep{kProjectLists.at(index), {}};
    // Past the project lists, the index counts jobs and then packages. With 2 jobs and 1 package,
    // indices 4 and 5 read the findings of jobs 0 and 1, and index 6 reads the grants of package
    // 0. Index 7 gives no step.
    index -= kProjectLists.size();
    if (index < lists.jobs.size())
        return F18LoadStep{List::Findings, lists.jobs[index].id};
    index -= lists.jobs.size();
    if (index < lists.packages.size())
        return F18LoadStep{List::Grants, lists.packages[index].id};
    return std::nullopt;
}

F18Header f18Header(bool canWrite, const F18Lists &lists)
{
    // A job or a package can only link to a loaded import, so both buttons also need a nonempty
    // import list. With write rights and no imports, only createImport is true.
    const bool linkable = canWrite && !lists.imports.empty();
    return {.createImport = canWrite, .createJob = linkable, .createPackage = linkable};
}

std::string f18Counts(const F18Lists &lists)
{
    // Each count is the size of its list as stored. Findings and grants therefore count only those
    // read for the jobs and packages already loaded.
    return "文件 " + std::to_string(lists.imports.size()) + " · 翻译 " + std::to_string(lists.jobs.size()) +
           " · 术语 " + std::to_string(lists.findings.size()) + " · 交付包 " +
           std::to_string(lists.packages.size()) + " · 授权 " + std::to_string(lists.grants.size());
}

namespace {

std::string f18Version(std::int64_t version)
{
    // Version suffix shared by every row except findings; version 3 gives " · v3".
    return " · v" + std::to_string(version);
}

} // namespace

F18RowText f18ImportRow(const brannoway::EnterpriseFileImportRecord &record)
{
    // The title is the reference, and the subtitle joins the format, status and version. The alarm
    // flag comes from the record's own violatesDecisionBoundary.
    return {record.importReference,
            record.declaredFileFormat + " · " + record.status + f18Version(record.version),
            record.violatesDecisionBoundary()};
}

F18RowText f18JobRow(const brannoway::EnterpriseTranslationJob &job)
{
    return {job.jobReference,
            job.sourceLanguageCode + " → " + job.targetLanguageCode + " · " + job.status +
                f18Version(job.version),
            job.violatesDecisionBoundary()};
}

F18RowText f18FindingRow(const brannoway::EnterpriseTerminologyFinding &finding)
{
    // Unlike the other rows, a finding shows its severity candidate and no version.
    return {finding.findingReference,
            finding.findingCategory + " · " + finding.severityCandidate + " · " + finding.status,
            finding.violatesDecisionBoundary()};
}

F18RowText f18PackageRow(const brannoway::EnterpriseDeliveryPackage &package)
{
    return {package.packageReference,
            package.packageType + " · " + package.status + f18Version(package.version),
            package.violatesDecisionBoundary()};
}

F18RowText f18GrantRow(const brannoway::EnterpriseDeliveryGrant &grant)
{
    return {grant.grantReference, grant.accessMode + " · " + grant.status + f18Version(grant.version),
            grant.violatesDecisionBoundary()};
}

std::string f18EventLine(const brannoway::EnterpriseFileDeliveryEvent &event)
{
    // Event lines join the event type, the resource type with its version, and the snapshot
    // digest. They carry no alarm flag, and the view adds them as plain lines, not rows.
    return event.eventType + " · " + event.resourceType + " v" + std::to_string(event.resourceVersion) +
           " · " + event.snapshotSHA256;
}

// The action form.

std::string F18FormError::description() const
{
    // Every Case gets this one message, since invalidDependency is the only Case. It covers both a
    // missing import link and two equal language codes, as thrown by f18CreateBody.
    return "缺少同项目有效关联对象，已失败关闭";
}

bool f18HTTPS(std::string_view text)
{
    return isPlainHTTPSLink(text);
}

std::string_view f18Headline(F18Sheet::Kind mode)
{
    switch (mode) {
    case F18Sheet::Kind::importEvidence:
        return "登记文件外部证据";
    case F18Sheet::Kind::jobEvidence:
        return "登记翻译供应商证据";
    case F18Sheet::Kind::finding:
        return "登记术语发现";
    case F18Sheet::Kind::grant:
        return "创建交付授权";
    case F18Sheet::Kind::grantControl:
        return "控制交付授权";
    case F18Sheet::Kind::createImport:
        return "登记文件导入";
    case F18Sheet::Kind::createJob:
        return "登记翻译作业";
    case F18Sheet::Kind::createPackage:
        return "创建交付包";
    }
    // Reached only for a value outside the listed enumerators; the empty view makes an empty
    // title.
    return {};
}

namespace {

using DeliveryKind = F18Sheet::Kind;

bool f18IsEvidenceMode(DeliveryKind mode)
{
    // These are the modes that submit provider evidence, so they show the second and third digests
    // and the link. Finding and grant act on a record but are not among them.
    return mode == DeliveryKind::importEvidence || mode == DeliveryKind::jobEvidence ||
           mode == DeliveryKind::grantControl;
}

// A line field that starts filled with `initial` instead of empty.
RegisterField f18LineStarting(const char *key, std::string label, std::string initial)
{
    RegisterField field = fields::line(key, std::move(label));
    field.defaultValue = std::move(initial);
    return field;
}

RegisterForm f18MakeForm(DeliveryKind mode)
{
    // Every mode shows the reference, the secondary code and the primary digest first, because
    // check A reads the reference and the primary digest in all modes.
    std::vector<RegisterField> shown{fields::line(f18::kReference, "受控编号"),
                                     fields::line(f18::kSecondaryCode, "受控辅助代码"),
                                     fields::line(f18::kPrimarySHA, "主摘要 SHA-256")};
    // The evidence fields appear in exactly the modes where f18Checks adds check B, so check B
    // never tests a field the user cannot see.
    if (f18IsEvidenceMode(mode)) {
        shown.push_back(fields::line(f18::kSecondSHA, "结果快照 SHA-256"));
        shown.push_back(fields::line(f18::kThirdSHA, "证据 SHA-256"));
        shown.push_back(fields::line(f18::kSourceURL, "外部证据 HTTPS URL（提交后清空）"));
    }
    // "report" is none of either picker's options: the picker keeps it, unshown, until the
    // user picks one.
    if (mode == DeliveryKind::createImport)
        shown.push_back(fields::codes(f18::kCategory, "文件格式", "report",
                                      {"pdf", "docx", "spreadsheet", "image", "email"}));
    // The languages start as "ZH" and "EN", so the starting pair differs and passes the
    // equal-language test in f18CreateBody.
    if (mode == DeliveryKind::createJob) {
        shown.push_back(f18LineStarting(f18::kSourceLanguage, "源语言代码", "ZH"));
        shown.push_back(f18LineStarting(f18::kTargetLanguage, "目标语言代码", "EN"));
    }
    if (mode == DeliveryKind::finding)
        shown.push_back(fields::codes(f18::kCategory, "发现类别", "report",
                                      {"legal_term", "entity_name", "currency", "date", "reference_number"}));
    // The option values are the codes sent; the last argument maps them to the labels shown. The
    // start value is the same one carried below.
    if (mode == DeliveryKind::grantControl)
        shown.push_back(fields::codes(f18::kAction, "动作", "submit_external_evidence",
                                      {"submit_external_evidence", "revoke"},
                                      {{"submit_external_evidence", "登记外部结果"}, {"revoke", "撤回"}}));
    shown.push_back(
        fields::notice("这里只登记受控代码、数量和 SHA-256。不得输入文件路径、文件正文、个人数据、"
                       "账户或凭据；客户端不会读取、上传、扫描、翻译或下载文件。"));
    RegisterForm form{{RegisterFormSection{"", std::move(shown)}}, {}, {}, {}};
    // Carried values fill the keys a mode does not show, so f18CreateBody and f18RecordBody can
    // read every key in every mode. They equal the starting values given to the shown pickers and
    // language lines above.
    form.carried = {{f18::kSourceLanguage, "ZH"},
                    {f18::kTargetLanguage, "EN"},
                    {f18::kCategory, "report"},
                    {f18::kAction, "submit_external_evidence"}};
    return form;
}

const brannoway::text::SearchPattern &f18UnsafeReference()
{
    // The last alternative is one literal backslash.
    static const brannoway::text::SearchPattern kPattern(
        R"((password|passwd|secret|api[_-]?key|bearer|token|private[_-]?key|file://|ftp://|/Users/|\\))",
        true);
    // The pattern is built once, on first use, and shared by every run of check A. It is searched
    // anywhere in the reference, so "A/Users/B" fails because it contains "/Users/".
    return kPattern;
}

std::string f18Upper(const RegisterFormState &state, const char *key)
{
    // Codes and references are sent uppercased and digests lowercased (f18Lower), so digests typed
    // as "AB12" and "ab12" send the same text.
    return brannoway::text::uppercased(state.text(key));
}

std::string f18Lower(const RegisterFormState &state, const char *key)
{
    return brannoway::text::asciiLowercased(state.text(key));
}

/// The field's text when given (not empty as typed), else `fallback`.
std::string f18GivenOr(const RegisterFormState &state, const char *key, std::string fallback)
{
    return state.text(key).empty() ? std::move(fallback) : state.text(key);
}

template <typename Record> const Record &f18Held(const F18Sheet &mode)
{
    // std::get throws std::bad_variant_access if the sheet holds another record type, so each mode
    // must carry the record type its case reads.
    return std::get<Record>(mode.record);
}

F18Body f18CreateBody(const F18Sheet &mode, const RegisterFormState &state,
                      const std::vector<brannoway::EnterpriseFileImportRecord> &imports)
{
    // Only an import is created without a link, so it is built before the empty-imports test.
    if (mode.kind == DeliveryKind::createImport)
        return brannoway::EnterpriseFileImportRecordCreate{
            .importReference = f18Upper(state, f18::kReference),
            .sourceEvidenceID = f18GivenOr(state, f18::kSecondaryCode, "EVIDENCE-REF"),
            .declaredFileFormat = state.text(f18::kCategory),
            .documentCategory = "report",
            .sourceFileSHA256 = f18Lower(state, f18::kPrimarySHA),
            .classificationCode = "confidential",
        };
    // A job and a package both need a linked import. With none loaded, the form fails with
    // F18FormError and sends nothing.
    if (imports.empty())
        throw F18FormError();
    // The link is always the first import in list order, with that import's version as the
    // expected version.
    const brannoway::EnterpriseFileImportRecord &linked = imports.front();
    if (mode.kind == DeliveryKind::createJob) {
        const std::string source = f18Upper(state, f18::kSourceLanguage);
        const std::string target = f18Upper(state, f18::kTargetLanguage);
        // The codes are compared after uppercasing, so "zh" and "ZH" count as one language and
        // throw.
        if (source == target)
            throw F18FormError();
        return brannoway::EnterpriseTranslationJobCreate{
            .jobReference = f18Upper(state, f18::kReference),
            .fileImportRecordID = linked.id,
            .expectedFileVersion = linked.version,
            .sourceLanguageCode = source,
            .targetLanguageCode = target,
            .translationModeCandidate = "hybrid",
        };
    }
    // Any create kind other than the two above ends here, and f18Request passes only createPackage
    // this far. An empty secondary code labels the package "CONTROLLED".
    return brannoway::EnterpriseDeliveryPackageCreate{
        .packageReference = f18Upper(state, f18::kReference),
        .packageType = "report",
        .packageLabelCode = state.text(f18::kSecondaryCode).empty() ? std::string("CONTROLLED")
                                                                    : f18Upper(state, f18::kSecondaryCode),
        .items = {{.resourceType = "file_import_record",
                   .resourceID = linked.id,
                   .expectedVersion = linked.version,
                   .artifactSHA256 = f18Lower(state, f18::kPrimarySHA)}},
    };
}

F18Body f18RecordBody(const F18Sheet &mode, const RegisterFormState &state,
                      std::chrono::system_clock::time_point now)
{
    switch (mode.kind) {
    case DeliveryKind::importEvidence:
        return brannoway::EnterpriseFileImportEvidenceSubmit{
            .expectedVersion = f18Held<brannoway::EnterpriseFileImportRecord>(mode).version,
            .evidenceReferences = {f18ProviderEvidence(state, "format_validation", now)},
        };
    case DeliveryKind::jobEvidence:
        return brannoway::EnterpriseTranslationProviderEvidenceSubmit{
            .expectedVersion = f18Held<brannoway::EnterpriseTranslationJob>(mode).version,
            .translatedArtifactSHA256 = f18Lower(state, f18::kPrimarySHA),
            .paragraphAlignmentManifestSHA256 = f18Lower(state, f18::kSecondSHA),
            .terminologyReportSHA256 = f18Lower(state, f18::kThirdSHA),
            .sourceSegmentCount = 0,
            .targetSegmentCount = 0,
            .evidenceReferences = {f18ProviderEvidence(state, "human_translation", now)},
        };
    case DeliveryKind::finding:
        return brannoway::EnterpriseTerminologyFindingCreate{
            .expectedTranslationVersion = f18Held<brannoway::EnterpriseTranslationJob>(mode).version,
            .findingReference = f18Upper(state, f18::kReference),
            .findingCategory = state.text(f18::kCategory),
            .severityCandidate = "unassessed",
            .sourceSegmentReferenceCode = f18GivenOr(state, f18::kSecondaryCode, "SRC-1"),
            .targetSegmentReferenceCode = "TARGET-1",
            .findingSnapshotSHA256 = f18Lower(state, f18::kPrimarySHA),
        };
    case DeliveryKind::grant:
        return brannoway::EnterpriseDeliveryGrantCreate{
            .expectedPackageVersion = f18Held<brannoway::EnterpriseDeliveryPackage>(mode).version,
            .grantReference = f18Upper(state, f18::kReference),
            .recipientSubjectSHA256 = f18Lower(state, f18::kPrimarySHA),
            .accessMode = "secure_link",
            .watermarkPolicy = "required",
            .downloadPermission = "view_only",
            .expiresAt = brannoway::formatInternetDateTime(std::chrono::floor<std::chrono::seconds>(now) +
                                                           std::chrono::seconds(604800)),
        };
    // Reached for grantControl, the one kind that f18Request sends here without a case above.
    default: {
        // Only the exact action "revoke" counts as a revoke. It sends the primary digest as the
        // revocation reason and "receipt" as the evidence kind. Any other action sends
        // "external_delivery" evidence and no reason.
        const bool revoke = state.text(f18::kAction) == "revoke";
        return brannoway::EnterpriseDeliveryGrantControl{
            .expectedVersion = f18Held<brannoway::EnterpriseDeliveryGrant>(mode).version,
            .action = state.text(f18::kAction),
            .evidenceReferences = {f18ProviderEvidence(state, revoke ? "receipt" : "external_delivery", now)},
            .revocationReasonSHA256 =
                revoke ? std::optional<std::string>(f18Lower(state, f18::kPrimarySHA)) : std::nullopt,
        };
    }
    }
}

} // namespace

const RegisterForm &f18Form(DeliveryKind mode)
{
    // Built once on first call, one form per kind. The index is the enumerator's value, so this
    // order must follow the order of F18Sheet::Kind.
    static const std::array<RegisterForm, 8> kForms{
        f18MakeForm(DeliveryKind::importEvidence), f18MakeForm(DeliveryKind::jobEvidence),
        f18MakeForm(DeliveryKind::finding),        f18MakeForm(DeliveryKind::grant),
        f18MakeForm(DeliveryKind::grantControl),   f18MakeForm(DeliveryKind::createImport),
        f18MakeForm(DeliveryKind::createJob),      f18MakeForm(DeliveryKind::createPackage)};
    return kForms.at(static_cast<std::size_t>(mode));
}

const RegisterSheetDescription &f18Sheet(DeliveryKind mode)
{
    // Each sheet copies its form from f18Form and clears only the link field after a send.
    const auto make = [](DeliveryKind kind) {
        return RegisterSheetDescription{.title = std::string(f18Headline(kind)),
                                        .form = f18Form(kind),
                                        .minimumWidth = 640,
                                        .minimumHeight = 560,
                                        .clearedAfterSend = {f18::kSourceURL},
                                        .windowTitle = "F18 文件交付元数据"};
    };
    static const std::array<RegisterSheetDescription, 8> kSheets{
        make(DeliveryKind::importEvidence), make(DeliveryKind::jobEvidence),
        make(DeliveryKind::finding),        make(DeliveryKind::grant),
        make(DeliveryKind::grantControl),   make(DeliveryKind::createImport),
        make(DeliveryKind::createJob),      make(DeliveryKind::createPackage)};
    return kSheets.at(static_cast<std::size_t>(mode));
}

std::vector<RegisterCheck> f18Checks(DeliveryKind mode)
{
    // The three tests are joined with &&, so a reference shorter than two characters fails before
    // the pattern search runs.
    std::vector<RegisterCheck> made{{[](const RegisterFormState &state, RegisterEditorMode) {
                                         const std::string &reference = state.text(f18::kReference);
                                         return brannoway::text::characterCount(reference) >= 2 &&
                                                !f18UnsafeReference().isFoundIn(reference) &&
                                                isHexSHA256AsTyped(state.text(f18::kPrimarySHA));
                                     },
                                     std::string(kF18CheckA)}};
    // Check B is added after check A, so when both fail, firstFailure reports check A.
    if (f18IsEvidenceMode(mode)) {
        made.push_back({[](const RegisterFormState &state, RegisterEditorMode) {
                            return isHexSHA256AsTyped(state.text(f18::kSecondSHA)) &&
                                   isHexSHA256AsTyped(state.text(f18::kThirdSHA)) &&
                                   f18HTTPS(state.text(f18::kSourceURL));
                        },
                        std::string(kF18CheckB)});
    }
    return made;
}

std::optional<std::string_view> f18Check(DeliveryKind mode, const RegisterFormState &state)
{
    // The checks run in Create mode for every kind; both check lambdas ignore that argument.
    const std::optional<std::string> message =
        firstFailure(f18Checks(mode), state, RegisterEditorMode::Create);
    if (!message)
        return std::nullopt;
    // The message is a local string, so a view into it would dangle after return. Mapping it back
    // to the constant gives a view that lives for the whole program. Any message other than A is
    // B, since these are the only two checks.
    return *message == kF18CheckA ? kF18CheckA : kF18CheckB;
}

brannoway::EnterpriseFileDeliveryProviderEvidence
f18ProviderEvidence(const RegisterFormState &state, std::string kind,
                    std::chrono::system_clock::time_point now)
{
    // Only the three evidence modes call this, and check B has already required the second digest,
    // the third digest and the link there. An empty secondary code becomes "V1".
    return {
        .evidenceKind = std::move(kind),
        .providerReferenceCode = f18Upper(state, f18::kReference),
        .providerVersionCode = state.text(f18::kSecondaryCode).empty() ? std::string("V1")
                                                                       : f18Upper(state, f18::kSecondaryCode),
        .providerResultCode = "evidence_received",
        .inputArtifactSHA256 = f18Lower(state, f18::kPrimarySHA),
        .resultSnapshotSHA256 = f18Lower(state, f18::kSecondSHA),
        .evidenceSHA256 = f18Lower(state, f18::kThirdSHA),
        .sourceURL = state.text(f18::kSourceURL),
        .occurredAt = brannoway::formatInternetDateTime(std::chrono::floor<std::chrono::seconds>(now)),
    };
}

F18Request f18Request(const F18Sheet &mode, const RegisterFormState &state, const std::string &projectID,
                      const std::vector<brannoway::EnterpriseFileImportRecord> &imports,
                      std::chrono::system_clock::time_point now)
{
    // Create kinds write under the project; every other kind writes under the record that the
    // sheet holds.
    switch (mode.kind) {
    case DeliveryKind::createImport:
    case DeliveryKind::createJob:
    case DeliveryKind::createPackage:
        return {projectID, f18CreateBody(mode, state, imports)};
    default:
        return {mode.recordID(), f18RecordBody(mode, state, now)};
    }
}

void f18Send(const EnterpriseGlobalFileDeliveryActions &actions, const F18Request &request,
             std::stop_token stop)
{
    const std::string &target = request.target;
    // Each variant type has one branch, and the final else is reached only by
    // EnterpriseDeliveryPackageCreate, the one type not matched above. The answers are discarded,
    // and an exception thrown by an action passes through std::visit to the caller.
    std::visit(
        [&](const auto &body) {
            using Body = std::decay_t<decltype(body)>;
            if constexpr (std::is_same_v<Body, brannoway::EnterpriseFileImportEvidenceSubmit>)
                (void)actions.imports.change(target, body, stop);
            else if constexpr (std::is_same_v<Body, brannoway::EnterpriseTranslationProviderEvidenceSubmit>)
                (void)actions.jobs.change(target, body, stop);
            else if constexpr (std::is_same_v<Body, brannoway::EnterpriseTerminologyFindingCreate>)
                (void)actions.findings.create(target, body, stop);
            else if constexpr (std::is_same_v<Body, brannoway::EnterpriseDeliveryGrantCreate>)
                (void)actions.grants.create(target, body, stop);
            else if constexpr (std::is_same_v<Body, brannoway::EnterpriseDeliveryGrantControl>)
                (void)actions.grants.change(target, body, stop);
            else if constexpr (std::is_same_v<Body, brannoway::EnterpriseFileImportRecordCreate>)
                (void)actions.imports.create(target, body, stop);
            else if constexpr (std::is_same_v<Body, brannoway::EnterpriseTranslationJobCreate>)
                (void)actions.jobs.create(target, body, stop);
            else
                (void)actions.packages.create(target, body, stop);
        },
        request.body);
}

} // namespace calderwick
