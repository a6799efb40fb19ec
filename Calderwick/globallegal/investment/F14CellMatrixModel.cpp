/*
 * Drives the editor under a due-diligence review's cell matrix: one form whose carried mode field
 * decides which fields show and which of three writes submit sends. select fills the candidate
 * fields from a chosen cell and sets the mode, resetEditor returns to creation, and
 * openSourceCheck resets and then marks a cell; load, submit and select all drop that mark. load
 * and reload fetch the review's cells on a task. submit builds the request body first, so an error
 * thrown while building shows at once. Otherwise it runs the write and, on success, resets and
 * reloads, with m_loading staying true until that reload ends.
 */
#include "F14CellMatrixModel.h"

#include "Brannoway/globallegal/investment/EnterpriseDueDiligenceEvidenceBinding.h"
#include "Brannoway/support/EnterpriseError.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"
#include "Calderwick/registers/RegisterFields.h"

#include <charconv>
#include <chrono>
#include <limits>

namespace calderwick {

namespace f14matrix {

using brannoway::EnterpriseDueDiligenceCell;

// The candidate fields show both when creating a cell and when reassessing one.
const std::vector<std::string> kCandidateModes = {kCreate, kReassess};

// Replaces any earlier visibility key, so the field shows only while the mode holds one of
// `modes`.
RegisterField inMode(RegisterField field, std::vector<std::string> modes)
{
    field.visibility.field = kMode;
    field.visibility.values = std::move(modes);
    return field;
}

// With `excluding` set, the kind list is inverted: the cell reference, given {"document_page"},
// shows for every locator kind except document_page.
RegisterField evidenceField(RegisterField field, std::vector<std::string> kinds = {}, bool excluding = false)
{
    field = inMode(std::move(field), {kEvidence});
    if (!kinds.empty())
        field.visibility.conditions.push_back({kSourceLocatorKind, std::move(kinds), excluding});
    return field;
}

RegisterField withDefault(RegisterField field, std::string value)
{
    field.defaultValue = std::move(value);
    return field;
}

RegisterForm makeForm()
{
    using fields::line;
    RegisterForm form;
    // The mode has no field in any section; it starts at create and only select and resetEditor
    // change it.
    form.carried = {{kMode, kCreate}};
    form.sections = {
        {"",
         {
             inMode(line(kRequirementCode, "要求编号"), {kCreate}),
             inMode(line(kRequirementTitle, "要求标题"), {kCreate}),
             inMode(withDefault(line(kCategory, "类别"), "corporate"), {kCreate}),
             inMode(withDefault(line(kAssessment, "候选评估"), "unassessed"), kCandidateModes),
             inMode(withDefault(line(kRisk, "候选风险"), "unassessed"), kCandidateModes),
             inMode(withDefault(line(kOwnerRole, "责任角色"), "transaction-counsel"), kCandidateModes),
             inMode(line(kConclusionSHA, "结论 SHA-256（可选）"), kCandidateModes),
             inMode(withDefault(line(kReasonCode, "复评原因码"), "material-change"), {kReassess}),
             evidenceField(line(kEvidenceReference, "证据引用编号")),
             evidenceField(line(kSourceVersion, "来源版本")),
             evidenceField(line(kSourceURL, "HTTPS 来源（可选）")),
             evidenceField(line(kEvidenceSHA, "证据 SHA-256")),
             evidenceField(fields::codes(kSourceLocatorKind, "事实定位类型", "table_cell",
                                         {"document_page", "table_cell", "spreadsheet_cell", "record_field"},
                                         {{"document_page", "文档页"},
                                          {"table_cell", "文档表格单元格"},
                                          {"spreadsheet_cell", "电子表格单元格"},
                                          {"record_field", "记录字段"}})),
             evidenceField(fields::stepper(kPageNumber, "页码", std::numeric_limits<int>::min(),
                                           std::numeric_limits<int>::max(), 1),
                           {"document_page", "table_cell"}),
             evidenceField(line(kTableReference, "表格 / 工作表引用"), {"table_cell", "spreadsheet_cell"}),
             evidenceField(line(kCellReference, "单元格 / 字段引用"), {"document_page"}, true),
             evidenceField(fields::lines(kRedactedExcerpt, "脱敏短引文（最多 500 字）", 3, 6)),
             evidenceField(withDefault(line(kBindingPurpose, "绑定用途"), "primary")),
         }}};
    return form;
}

/// A text as sent: absent when empty, else exactly as typed.
std::optional<std::string> absentWhenEmpty(const std::string &text)
{
    return text.empty() ? std::nullopt : std::optional(text);
}

/// The page number the spin box holds (0, which every body refuses, for a text that is none).
std::int64_t pageNumberOf(const std::string &text)
{
    std::int64_t value = 0;
    // The whole text must parse: "12" gives 12 and "-3" gives -3, but "12a", "" or an out-of-range
    // number all give 0.
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    return failure == std::errc() && end == text.data() + text.size() ? value : 0;
}

brannoway::EnterpriseDate systemNow()
{
    // Time truncated to whole microseconds; this is the clock used when none is passed in.
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

} // namespace f14matrix

const RegisterForm &f14CellMatrixForm()
{
    // Built once on first use, then shared by every model.
    static const RegisterForm form = f14matrix::makeForm();
    return form;
}

F14CellMatrixModel::F14CellMatrixModel(F14CellMatrixTarget target, bool canWrite,
                                       EnterpriseGlobalInvestmentActions actions, Clock clock,
                                       QObject *parent)
    : QObject(parent)
    , m_target(std::move(target))
    , m_canWrite(canWrite)
    , m_actions(std::move(actions))
    , m_clock(clock ? std::move(clock) : Clock(&f14matrix::systemNow))
    , m_fields(f14CellMatrixForm().defaults())
{
}

void F14CellMatrixModel::select(const Cell &cell, const std::string &operation)
{
    using namespace f14matrix;
    m_sourceCheckCell.reset();
    m_selected = cell;
    // The operation becomes the mode; buildWrite relies on any mode other than create having
    // m_selected set here.
    m_fields.set(kMode, operation);
    m_fields.set(kAssessment, cell.assessmentStatus);
    m_fields.set(kRisk, cell.riskCandidate);
    m_fields.set(kOwnerRole, cell.ownerRoleCode);
    // A missing conclusion shows as empty text, which absentWhenEmpty turns back into absent on
    // submit.
    m_fields.set(kConclusionSHA, cell.conclusionSnapshotSHA256.value_or(""));
    emit changed();
}

void F14CellMatrixModel::resetEditor()
{
    using namespace f14matrix;
    m_sourceCheckCell.reset();
    m_selected.reset();
    m_fields.set(kMode, kCreate);
    m_fields.set(kAssessment, "unassessed");
    m_fields.set(kRisk, "unassessed");
    // The requirement code, title, category, owner role, reason code and binding purpose keep
    // their last values.
    for (const char *key : {kConclusionSHA, kEvidenceReference, kSourceVersion, kSourceURL, kEvidenceSHA,
                            kTableReference, kCellReference, kRedactedExcerpt})
        m_fields.set(key, "");
    m_fields.set(kSourceLocatorKind, "table_cell");
    m_fields.set(kPageNumber, "1");
    emit changed();
}

void F14CellMatrixModel::openSourceCheck(const Cell &cell)
{
    // Must come first, since resetEditor clears m_sourceCheckCell.
    resetEditor();
    m_sourceCheckCell = cell;
    emit changed();
}

void F14CellMatrixModel::closeSourceCheck()
{
    m_sourceCheckCell.reset();
    emit changed();
}

void F14CellMatrixModel::load()
{
    m_sourceCheckCell.reset();
    m_loading = true;
    m_error.reset();
    // Emitted before the task starts, so the view shows loading and no stale error.
    emit changed();
    reload();
}

void F14CellMatrixModel::reload()
{
    runTask(
        this,
        [list = m_actions.listDueDiligenceCells, reviewID = m_target.id](std::stop_token stop) {
            return list(reviewID, std::move(stop));
        },
        [this](TaskOutcome<std::vector<Cell>> outcome) {
            // On failure the previously loaded rows stay in place beside the error.
            m_loadFailed = !outcome.succeeded();
            if (outcome.succeeded())
                m_rows = std::move(*outcome.value);
            else
                m_error = userMessage(outcome.error).toStdString();
            m_loading = false;
            // Marks that at least one load has finished, whatever its outcome.
            m_loadEnded = true;
            emit changed();
        });
}

void F14CellMatrixModel::submit()
{
    m_sourceCheckCell.reset();
    m_loading = true;
    m_error.reset();
    std::function<void(std::stop_token)> write;
    try {
        // A body that fails to build emits once with its error and starts no task.
        write = buildWrite();
    } catch (const brannoway::EnterpriseError &error) {
        m_error = error.description();
        m_loading = false;
        emit changed();
        return;
    }
    emit changed();
    runTask(
        this, std::move(write),
        [this](TaskOutcome<void> outcome) {
            if (!outcome.succeeded()) {
                m_error = userMessage(outcome.error).toStdString();
                m_loading = false;
                emit changed();
                return;
            }
            // m_loading stays true here; reload's handler clears it when the new rows arrive.
            resetEditor();
            reload();
        },
        WhenOwnerGone::LetFinish);
}

std::function<void(std::stop_token)> F14CellMatrixModel::buildWrite() const
{
    using namespace f14matrix;
    const RegisterFormState &in = m_fields;
    if (mode() == kCreate) {
        brannoway::EnterpriseDueDiligenceCellCreate body(
            in.text(kRequirementCode), in.text(kRequirementTitle), in.text(kCategory), in.text(kAssessment),
            in.text(kRisk), in.text(kOwnerRole), absentWhenEmpty(in.text(kConclusionSHA)));
        // The task owns copies of the action, id and body, so later edits to the form cannot
        // change a write in flight.
        return [create = m_actions.createDueDiligenceCell, reviewID = m_target.id,
                body = std::move(body)](std::stop_token stop) { create(reviewID, body, std::move(stop)); };
    }
    // The other modes are set only by `select`, with a cell.
    const Cell &cell = m_selected.value();
    if (mode() == kReassess) {
        brannoway::EnterpriseDueDiligenceCellReassessment body(
            cell, in.text(kAssessment), in.text(kRisk), in.text(kOwnerRole),
            absentWhenEmpty(in.text(kConclusionSHA)), in.text(kReasonCode));
        return [reassess = m_actions.reassessDueDiligenceCell, cellID = cell.id,
                body = std::move(body)](std::stop_token stop) { reassess(cellID, body, std::move(stop)); };
    }
    // Any mode other than create and reassess binds evidence to the selected cell.
    const std::string &kind = in.text(kSourceLocatorKind);
    // Per kind: document_page sends only a page; table_cell sends page, table and cell;
    // spreadsheet_cell sends table and cell; record_field sends only the cell reference. This
    // matches which fields the form shows.
    const bool paged = kind == "document_page" || kind == "table_cell";
    const bool tabled = kind == "table_cell" || kind == "spreadsheet_cell";
    brannoway::EnterpriseDueDiligenceEvidenceBindingCreate body(
        in.text(kEvidenceReference), in.text(kSourceVersion), absentWhenEmpty(in.text(kSourceURL)),
        in.text(kEvidenceSHA), kind,
        paged ? std::optional<std::int64_t>(pageNumberOf(in.text(kPageNumber))) : std::nullopt,
        tabled ? absentWhenEmpty(in.text(kTableReference)) : std::nullopt,
        kind != "document_page" ? absentWhenEmpty(in.text(kCellReference)) : std::nullopt,
        in.text(kRedactedExcerpt), in.text(kBindingPurpose),
        brannoway::formatInternetDateTime(std::chrono::floor<std::chrono::seconds>(m_clock())));
    return [bind = m_actions.bindDueDiligenceEvidence, cellID = cell.id,
            body = std::move(body)](std::stop_token stop) { bind(cellID, body, std::move(stop)); };
}

} // namespace calderwick
