#include "EnterpriseEvidencesView.h"

#include "Brannoway/cases/EnterpriseCasesSlice.h"
#include "Brannoway/evidence/EnterpriseEvidenceSlice.h"
#include "Brannoway/workspace/EnterpriseStoreStatus.h"
#include "Calderwick/evidence/EnterpriseEvidenceLogic.h"
#include "Calderwick/evidence/EnterpriseEvidenceUploadSheet.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseDesktopServices.h"
#include "Calderwick/kit/EnterpriseEmptyListText.h"
#include "Calderwick/kit/EnterpriseFailureAlert.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseRowParts.h"
#include "Calderwick/kit/EnterpriseSection.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"
#include "Calderwick/kit/WorkspaceModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace calderwick {

namespace {

constexpr int kListPadding = 5;

} // namespace

EnterpriseEvidencesView::EnterpriseEvidencesView(WorkspaceModel *model, EnterpriseEvidencesActions actions,
                                                 std::shared_ptr<EnterpriseDesktopServices> desktop,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_actions(std::make_shared<const EnterpriseEvidencesActions>(std::move(actions)))
    , m_desktop(std::move(desktop))
    , m_evidenceType(defaultEvidenceType())
{
    setObjectName(sectionObjectName("sectionScreen.", EnterpriseSection::Evidences));
    m_uploadButton = new QPushButton(QStringLiteral("上传证据"), this);
    m_uploadButton->setIcon(EnterpriseSymbols::icon("arrow.up.doc", Qt::white));
    m_uploadButton->setAutoDefault(false);
    applyProminentButtonStyle(m_uploadButton);
    connect(m_uploadButton, &QPushButton::clicked, this, [this] { chooseFile(); });
    auto *header = new QHBoxLayout;
    header->addWidget(plainLabel(QStringLiteral("企业证据材料"),
                                 enterpriseFont(EnterpriseTextStyle::Title2, QFont::DemiBold), this));
    header->addStretch(1);
    header->addWidget(m_uploadButton);

    QLabel *caption = plainLabel(
        QStringLiteral("文件会以 multipart 方式直传线上企业证据接口，下载和预览不会使用本地模拟文件。"),
        enterpriseFont(EnterpriseTextStyle::Caption), this);
    setTextColor(caption, enterpriseSecondaryText(palette()));

    m_placeholder = new EnterpriseContentUnavailableView(
        "folder", QStringLiteral("还没有证据材料"), QStringLiteral("上传后会显示服务端真实列表。"), this);
    m_body = new QStackedWidget(this);
    m_list = new EnterpriseRowList(kListPadding, this);
    m_body->addWidget(m_list);
    m_body->addWidget(m_placeholder);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kSpace24, kSpace24, kSpace24, kSpace24);
    layout->setSpacing(kSpace14);
    layout->addLayout(header);
    layout->addWidget(caption);
    layout->addWidget(m_body, 1);

    connect(m_model, &WorkspaceModel::changed, this, [this] { apply(); });
    apply(true);
}

bool EnterpriseEvidencesView::showsPlaceholder() const
{
    return m_body->currentWidget() == m_placeholder;
}

EnterpriseEvidenceUploadSheet *EnterpriseEvidencesView::uploadSheet() const
{
    return m_sheet;
}

QMessageBox *EnterpriseEvidencesView::alert() const
{
    return m_alert;
}

void EnterpriseEvidencesView::apply(bool force)
{
    showEmptyListText(m_placeholder,
                      storeListsFailedToLoad(m_model->slice<brannoway::EnterpriseStoreStatus>()));
    std::shared_ptr<const brannoway::EnterpriseEvidenceSlice> shown =
        m_model->share<brannoway::EnterpriseEvidenceSlice>();
    if (!force && shown == m_shown)
        return;
    m_shown = std::move(shown);
    const std::vector<brannoway::EnterpriseEvidence> &items =
        m_model->slice<brannoway::EnterpriseEvidenceSlice>().evidences;
    m_body->setCurrentIndex(items.empty() ? 1 : 0);
    std::map<std::pair<std::string, int>, EvidenceRow *> kept;
    std::map<std::string, int> seen;
    std::vector<EvidenceRow *> ordered;
    const EvidenceRow::Context context{m_actions, m_desktop,
                                       [this](const QString &message) { showFailure(message); }};
    for (const brannoway::EnterpriseEvidence &item : items) {
        const std::pair<std::string, int> key{item.id, seen[item.id]++};
        EvidenceRow *row = nullptr;
        if (const auto found = m_rowsByKey.find(key); found != m_rowsByKey.end()) {
            row = found->second;
            m_rowsByKey.erase(found);
            if (row->item() != item)
                row->setItem(item);
        } else {
            row = new EvidenceRow(item, context, m_list->content());
        }
        kept.emplace(key, row);
        ordered.push_back(row);
    }
    // Rows of items no longer listed go, releasing what they kept; one may be the sender of
    // the click that led here, so it goes once the click is over.
    for (const auto &[key, row] : m_rowsByKey) {
        row->hide();
        row->deleteLater();
    }
    m_rowsByKey = std::move(kept);
    for (std::size_t index = 0; index < ordered.size(); ++index)
        m_list->insertRow(static_cast<int>(index), ordered[index]);
    m_rows = std::move(ordered);
}

void EnterpriseEvidencesView::chooseFile()
{
    m_desktop->chooseFile(this, [view = QPointer(this)](std::optional<std::filesystem::path> file) {
        if (view && file)
            view->openUploadSheet(*file);
    });
}

void EnterpriseEvidencesView::openUploadSheet(const std::filesystem::path &file)
{
    if (m_sheet)
        m_sheet->deleteLater();
    m_sheet = new EnterpriseEvidenceUploadSheet(
        file, m_model->slice<brannoway::EnterpriseCasesSlice>().cases, m_evidenceType, [this] { upload(); },
        this);
    m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_sheet, &EnterpriseEvidenceUploadSheet::evidenceTypePicked, this,
            [this](const QString &type) { m_evidenceType = type; });
    m_sheet->open();
}

void EnterpriseEvidencesView::upload()
{
    QPointer<EnterpriseEvidenceUploadSheet> sheet = m_sheet;
    if (!sheet)
        return;
    sheet->setUploading(true);
    runTask(
        this,
        [upload = m_actions->uploadEvidence, file = sheet->file(), caseID = sheet->selectedCaseID(),
         name = sheet->evidenceName(), type = sheet->evidenceType().toStdString()](std::stop_token stop) {
            upload(file, caseID, name, type, stop);
        },
        [this, sheet](TaskOutcome<void> outcome) {
            if (sheet)
                sheet->setUploading(false);
            if (!outcome.succeeded())
                return showFailure(userMessage(outcome.error));
            if (sheet)
                sheet->accept();
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseEvidencesView::showFailure(const QString &message)
{
    showFailureAlert(m_alert, this, message);
}

} // namespace calderwick
