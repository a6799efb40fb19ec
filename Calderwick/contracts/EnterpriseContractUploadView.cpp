/*
 * Collects a contract type, two optional parties and one chosen file, then hands them to the
 * upload action through `runContractSheetWrite`. `apply` derives every button's state from
 * `m_file` and `m_uploading`. The choose button shows the chosen file's name, and the upload
 * button is enabled only with a file and no running upload. During an upload, the upload button
 * swaps its label for a progress indicator laid out inside it. The file chooser can be replaced
 * through `setFileChooser`; the default opens a non-blocking file dialog.
 */
#include "EnterpriseContractUploadView.h"

#include "Calderwick/contracts/EnterpriseContractSheetParts.h"
#include "Calderwick/kit/EnterpriseDesktopServices.h"
#include "Calderwick/kit/EnterpriseEditorSheet.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace calderwick {

namespace {

constexpr int kUploadWidth = 520;

} // namespace

EnterpriseContractUploadView::EnterpriseContractUploadView(const std::vector<std::string> &types,
                                                           Upload uploadAction,
                                                           std::function<void(const QString &)> failure,
                                                           QWidget *parent)
    : QDialog(parent)
    , m_uploadAction(std::move(uploadAction))
    , m_failure(std::move(failure))
    , m_chooser(systemFileChooser())
{
    setModal(true);
    setWindowTitle(QStringLiteral("上传合同文件"));
    setFixedWidth(kUploadWidth);

    QLabel *note = contractSheetNote(QStringLiteral("文件会被直接上传到线上服务处理并创建合同记录。"), this);

    m_type = contractTypePicker(types, this);
    m_partyA = new QLineEdit(this);
    m_partyB = new QLineEdit(this);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("合同类型"), m_type);
    fields->addRow(QStringLiteral("甲方（可选）"), m_partyA);
    fields->addRow(QStringLiteral("乙方（可选）"), m_partyB);

    m_choose = plainPushButton(QStringLiteral("选择合同文件"), this);
    connect(m_choose, &QPushButton::clicked, this, [this] { chooseFile(); });

    m_close = sheetCloseButton(this);
    m_upload = prominentPushButton(QStringLiteral("上传到线上"), this);
    // The indicator is a child of the upload button, centred by a zero-margin layout inside it, so
    // progress shows in the button's place. It stays hidden until an upload starts.
    m_progress = new EnterpriseProgressIndicator(kSmallProgressSize, m_upload);
    auto *inButton = new QHBoxLayout(m_upload);
    inButton->setContentsMargins(0, 0, 0, 0);
    inButton->addWidget(m_progress, 0, Qt::AlignCenter);
    m_progress->hide();
    connect(m_upload, &QPushButton::clicked, this, [this] { upload(); });
    auto *buttons = trailingRow({m_close, m_upload});

    auto *layout = paddedColumn(this, kSpace24, kSpace16);
    layout->addWidget(plainLabel(QStringLiteral("上传合同文件"),
                                 enterpriseFont(EnterpriseTextStyle::Headline, QFont::DemiBold), this));
    layout->addWidget(note);
    layout->addLayout(fields);
    layout->addWidget(m_choose);
    layout->addLayout(buttons);
    apply();
}

EnterpriseContractUploadView::FileChooser EnterpriseContractUploadView::systemFileChooser()
{
    // The dialog is opened with `open()`, so `chooseFile` returns at once and the answer arrives
    // through `accepted`. `WA_DeleteOnClose` frees the dialog, and using `parent` as the
    // connection context drops the callback if the parent is gone.
    return [](QWidget *parent, std::function<void(const QString &)> chosen) {
        auto *dialog = new QFileDialog(parent, QStringLiteral("选择合同文件"));
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setDirectory(enterpriseFileDialogFolder());
        // A link stays a link, so the upload can refuse it.
        dialog->setOption(QFileDialog::DontResolveSymlinks);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(dialog, &QFileDialog::accepted, parent, [dialog, chosen = std::move(chosen)] {
            const QStringList files = dialog->selectedFiles();
            // An accepted dialog with no selection reports an empty path, which clears the choice.
            chosen(files.isEmpty() ? QString() : files.front());
        });
        dialog->open();
    };
}

void EnterpriseContractUploadView::chooseFile()
{
    // The `QPointer` covers a chooser that answers after the view was destroyed; the callback then
    // does nothing.
    m_chooser(this, [self = QPointer(this)](const QString &path) {
        if (!self)
            return;
        // An empty path resets `m_file`, so the choose button reads "选择合同文件" again and the upload
        // button is disabled.
        self->m_file = path.isEmpty() ? std::nullopt : std::optional<QString>(path);
        self->apply();
    });
}

void EnterpriseContractUploadView::upload()
{
    // A call without a file, or while an upload runs, does nothing. This holds even if the
    // disabled button's state is bypassed.
    if (!m_file || m_uploading)
        return;
    // The state flips before the write starts, so the button disables and shows progress at once.
    setUploading(true);
    // All inputs are copied at the moment of the click, so edits made during the upload do not
    // change what is sent. `setUploading` is handed over so the write helper can change the
    // running state.
    runContractSheetWrite(this, &EnterpriseContractUploadView::setUploading, m_failure,
                          [upload = m_uploadAction, file = std::filesystem::path(m_file->toStdString()),
                           type = m_type->value().toStdString(), partyA = m_partyA->text().toStdString(),
                           partyB = m_partyB->text().toStdString()](std::stop_token stop) {
                              upload(file, type, partyA, partyB, stop);
                          });
}

void EnterpriseContractUploadView::setUploading(bool uploading)
{
    m_uploading = uploading;
    apply();
}

void EnterpriseContractUploadView::apply()
{
    m_choose->setText(m_file ? QFileInfo(*m_file).fileName() : QStringLiteral("选择合同文件"));
    // The label is emptied while uploading so that only the indicator shows inside the button.
    m_upload->setText(m_uploading ? QString() : QStringLiteral("上传到线上"));
    m_progress->setVisible(m_uploading);
    m_upload->setEnabled(m_file.has_value() && !m_uploading);
}

} // namespace calderwick
