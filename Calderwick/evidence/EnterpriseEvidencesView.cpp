/*
 * Builds the evidence list screen on the store-list base, which receives the section texts, the
 * empty-list texts and the padding. The upload button opens the desktop file chooser, and a chosen
 * file opens an upload sheet. Each published evidence slice goes through apply, which reuses rows
 * by identifier and occurrence, creates rows for new items, retires the rest and places the rows
 * in list order. The sheet starts with the last evidence type used and the listed cases. Its
 * submit runs the upload action with values read from the sheet at that moment.
 */
#include "EnterpriseEvidencesView.h"

#include "Brannoway/cases/EnterpriseCasesSlice.h"
#include "Brannoway/evidence/EnterpriseEvidenceSlice.h"
#include "Calderwick/evidence/EnterpriseEvidenceLogic.h"
#include "Calderwick/evidence/EnterpriseEvidenceUploadSheet.h"
#include "Calderwick/kit/EnterpriseDesktopServices.h"
#include "Calderwick/kit/EnterpriseSection.h"
#include "Calderwick/kit/EnterpriseSheetSlot.h"
#include "Calderwick/kit/WorkspaceModel.h"

#include <QPushButton>

namespace calderwick {

namespace {

constexpr int kListPadding = 5;

} // namespace

EnterpriseEvidencesView::EnterpriseEvidencesView(WorkspaceModel *model, EnterpriseEvidencesActions actions,
                                                 std::shared_ptr<EnterpriseDesktopServices> desktop,
                                                 QWidget *parent)
    : EnterpriseStoreListScreen(
          model,
          {
              .section = EnterpriseSection::Evidences,
              .title = QStringLiteral("企业证据材料"),
              .actionTitle = QStringLiteral("上传证据"),
              .actionSymbol = "arrow.up.doc",
              .caption = QStringLiteral(
                  "文件会以 multipart 方式直传线上企业证据接口，下载和预览不会使用本地模拟文件。"),
              .emptySymbol = "folder",
              .emptyTitle = QStringLiteral("还没有证据材料"),
              .emptyDescription = QStringLiteral("上传后会显示服务端真实列表。"),
              .listPadding = kListPadding,
          },
          parent)
    , m_actions(std::make_shared<const EnterpriseEvidencesActions>(std::move(actions)))
    , m_desktop(std::move(desktop))
    , m_evidenceType(defaultEvidenceType())
{
    connect(uploadButton(), &QPushButton::clicked, this, [this] { chooseFile(); });
    followStore();
}

EnterpriseEvidenceUploadSheet *EnterpriseEvidencesView::uploadSheet() const
{
    return m_sheet;
}

void EnterpriseEvidencesView::apply(bool force)
{
    // When takeSlice reports nothing to take, every row stays as it is.
    if (!takeSlice(model()->share<brannoway::EnterpriseEvidenceSlice>(), force))
        return;
    const std::vector<brannoway::EnterpriseEvidence> &items =
        model()->slice<brannoway::EnterpriseEvidenceSlice>().evidences;
    showList(items.empty());
    // kept becomes the new row map, seen counts how often each identifier has appeared so far, and
    // ordered holds the rows in list order.
    std::map<std::pair<std::string, int>, EvidenceRow *> kept;
    std::map<std::string, int> seen;
    std::vector<EvidenceRow *> ordered;
    const EvidenceRow::Context context{m_actions, m_desktop,
                                       [this](const QString &message) { showFailure(message); }};
    for (const brannoway::EnterpriseEvidence &item : items) {
        // For identifiers a, b, a the keys are (a,0), (b,0) and (a,1), so the second a gets its
        // own row and matches that same row again on the next pass.
        const std::pair<std::string, int> key{item.id, seen[item.id]++};
        EvidenceRow *row = nullptr;
        if (const auto found = m_rowsByKey.find(key); found != m_rowsByKey.end()) {
            row = found->second;
            // Erasing the match leaves, after the loop, exactly the rows whose items are no longer
            // listed.
            m_rowsByKey.erase(found);
            // An unchanged item keeps its row untouched. A changed one is relabelled, and the row
            // keeps what it remembers.
            if (row->item() != item)
                row->setItem(item);
        } else {
            row = new EvidenceRow(item, context, rowParent());
        }
        kept.emplace(key, row);
        ordered.push_back(row);
    }
    // Rows of items no longer listed go, releasing what they kept.
    for (const auto &[key, row] : m_rowsByKey)
        retireRow(row);
    m_rowsByKey = std::move(kept);
    // Every row is placed again, so a reused row whose item moved in the list moves with it.
    for (std::size_t index = 0; index < ordered.size(); ++index)
        placeRow(static_cast<int>(index), ordered[index]);
    m_rows = std::move(ordered);
}

void EnterpriseEvidencesView::chooseFile()
{
    // The QPointer lets a late answer find the screen gone and do nothing. A cancelled choice
    // arrives as an empty optional and opens no sheet.
    m_desktop->chooseFile(this, [view = QPointer(this)](std::optional<std::filesystem::path> file) {
        if (view && file)
            view->openUploadSheet(*file);
    });
}

void EnterpriseEvidencesView::openUploadSheet(const std::filesystem::path &file)
{
    // The new sheet takes the place of any open one. The evidenceTypePicked connection below keeps
    // m_evidenceType in step, so the next sheet starts with the type picked last.
    replaceSheet(m_sheet, new EnterpriseEvidenceUploadSheet(
                              file, model()->slice<brannoway::EnterpriseCasesSlice>().cases, m_evidenceType,
                              [this] { upload(); }, this));
    connect(m_sheet, &EnterpriseEvidenceUploadSheet::evidenceTypePicked, this,
            [this](const QString &type) { m_evidenceType = type; });
    m_sheet->open();
}

void EnterpriseEvidencesView::upload()
{
    // The sheet can close before the submit arrives; a gone sheet uploads nothing.
    QPointer<EnterpriseEvidenceUploadSheet> sheet = m_sheet;
    if (!sheet)
        return;
    submitFromSheet(
        sheet, [sheet](bool uploading) { sheet->setUploading(uploading); },
        [upload = m_actions->uploadEvidence, file = sheet->file(), caseID = sheet->selectedCaseID(),
         name = sheet->evidenceName(), type = sheet->evidenceType().toStdString()](std::stop_token stop) {
            upload(file, caseID, name, type, stop);
        });
}

} // namespace calderwick
