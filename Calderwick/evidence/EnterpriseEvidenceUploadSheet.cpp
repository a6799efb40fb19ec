/*
 * A modal dialog that gathers a name, a case and an evidence type for one chosen file, then leaves
 * the upload to the caller. The constructor fills the case picker with a leading "no case" entry
 * followed by the given cases, keeping each ID in m_caseIDs at one less than its combo index. It
 * wires the name field, like setUploading, to updateUploadButton. The upload button only calls the
 * supplied action. The caller reads evidenceName, selectedCaseID and evidenceType, toggles
 * setUploading around the work and closes the dialog itself.
 */
#include "EnterpriseEvidenceUploadSheet.h"

#include "Calderwick/evidence/EnterpriseEvidenceLogic.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterprisePickerPopup.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace calderwick {

namespace {

// The sheet's fixed width; its height follows the layout.
constexpr int kEvidenceUploadWidth = 480;

} // namespace

// m_fileName and m_name read m_file, which works because m_file is declared, and so initialized,
// before them. Reordering those members would have them read an empty or moved-from path.
EnterpriseEvidenceUploadSheet::EnterpriseEvidenceUploadSheet(
    std::filesystem::path file, const std::vector<brannoway::EnterpriseCase> &cases,
    const QString &evidenceType, std::function<void()> upload, QWidget *parent)
    : QDialog(parent)
    , m_file(std::move(file))
    , m_uploadAction(std::move(upload))
    , m_title(plainLabel(QStringLiteral("上传企业证据"),
                         enterpriseFont(EnterpriseTextStyle::Title3, QFont::DemiBold), this))
    , m_fileName(plainLabel(QString::fromStdString(m_file.filename().string()),
                            enterpriseFont(EnterpriseTextStyle::Caption), this))
    , m_name(new QLineEdit(evidenceNameFromFile(m_file), this))
    , m_case(new QComboBox(this))
    , m_type(new EnterpriseValuePicker(this))
    , m_cancel(new QPushButton(QStringLiteral("取消"), this))
    , m_upload(new QPushButton(QStringLiteral("上传到线上"), this))
{
    setModal(true);
    setWindowTitle(m_title->text());
    setFixedWidth(kEvidenceUploadWidth);
    setTextColor(m_fileName, enterpriseSecondaryText(palette()));
    // The file name stays on one line whatever its length.
    m_fileName->setWordWrap(false);
    m_name->setPlaceholderText(QStringLiteral("证据名称"));
    keepPopupOnScreen(m_case);

    m_case->addItem(QStringLiteral("不指定（归档案件）"));
    // Combo index i + 1 shows cases[i], and m_caseIDs[i] holds its ID.
    for (const brannoway::EnterpriseCase &item : cases) {
        m_case->addItem(QString::fromStdString(item.title()));
        m_caseIDs.push_back(item.id);
    }
    // When any case exists, the first real case is preselected, so the upload goes to it unless
    // the user picks "不指定（归档案件）".
    m_case->setCurrentIndex(cases.empty() ? 0 : 1);
    m_type->setOptions(evidenceTypeOptions());
    m_type->setValue(evidenceType);
    // Picks are only re-emitted so the screen can remember them; the sheet reads the type from the
    // picker when asked.
    connect(m_type, &EnterpriseValuePicker::valuePicked, this,
            &EnterpriseEvidenceUploadSheet::evidenceTypePicked);

    m_cancel->setAutoDefault(false);
    // Neither button becomes default through focus, so Enter in the name field does not press
    // either one.
    m_upload->setAutoDefault(false);
    applyProminentButtonStyle(m_upload);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // This only calls the action; the sheet stays open with its fields as they are.
    connect(m_upload, &QPushButton::clicked, this, [this] { m_uploadAction(); });
    connect(m_name, &QLineEdit::textChanged, this, [this] { updateUploadButton(); });

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("关联案件"), m_case);
    fields->addRow(QStringLiteral("证据类型"), m_type);
    auto *buttons = trailingRow({m_cancel, m_upload});

    auto *layout = paddedColumn(this, kSpace24, kSpace16);
    layout->addWidget(m_title);
    layout->addWidget(m_fileName);
    layout->addWidget(m_name);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // Sets the initial enabled state: a file whose stem is blank starts with upload disabled.
    updateUploadButton();
}

std::string EnterpriseEvidenceUploadSheet::evidenceName() const
{
    return m_name->text().toStdString();
}

std::optional<std::string> EnterpriseEvidenceUploadSheet::selectedCaseID() const
{
    const int index = m_case->currentIndex();
    // Index 0 is the "no case" entry, and -1 from an empty combo is treated the same way.
    if (index <= 0)
        return std::nullopt;
    // at() throws if the index runs past the stored IDs.
    return m_caseIDs.at(static_cast<std::size_t>(index - 1));
}

QString EnterpriseEvidenceUploadSheet::evidenceType() const
{
    return m_type->value();
}

void EnterpriseEvidenceUploadSheet::setUploading(bool uploading)
{
    m_uploading = uploading;
    updateUploadButton();
}

void EnterpriseEvidenceUploadSheet::updateUploadButton()
{
    // Re-evaluated on every name edit and every setUploading call.
    m_upload->setEnabled(evidenceUploadCanSubmit(m_name->text(), m_uploading));
}

} // namespace calderwick
