/*
 * Builds the text lines for each revision and lays out a modal dialog that lists the revisions of
 * one record. When the application shows the dialog, load runs the target's loader through
 * runTask, showing the spinner if there is one. On success, showRows replaces every row widget; on
 * failure, the error line shows the user message. The options decide where the close button and
 * error line sit, whether a spinner and notice exist, and which line layout each row uses.
 */
#include "RegisterHistorySheet.h"

#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"
#include "Calderwick/registers/RegisterTextLines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace calderwick {

namespace {

std::string changeTypesOf(const RegisterRevisionRow &row, const std::string &separator)
{
    // Joins the change types with the separator between them; no types give an empty string, and
    // one type gives it alone.
    std::string types;
    for (std::size_t index = 0; index < row.changeTypes.size(); ++index) {
        if (index > 0)
            types += separator;
        types += row.changeTypes[index];
    }
    return types;
}

} // namespace

std::string registerRevisionHeadline(const RegisterRevisionRow &row, const std::string &separator)
{
    // Version 3 with types a and b and the separator 、 gives "v3 · a、b".
    return "v" + std::to_string(row.version) + " · " + changeTypesOf(row, separator);
}

std::vector<std::string> registerRevisionLines(const RegisterRevisionRow &row,
                                               const RegisterHistoryOptions &options)
{
    // A revision without a reason shows the options' text for none.
    std::string reason = row.reason.value_or(options.noReasonText);
    // The four-line layout ignores the separator, digest prefix and showsCreatedAt options and
    // uses its own fixed labels.
    if (options.layout == RegisterRevisionLayout::FourLines)
        return {"v" + std::to_string(row.version) + " · " + row.createdAt, std::move(reason),
                "变更类型：" + changeTypesOf(row, "、"), "SHA-256 " + row.digest};
    // Otherwise there are three lines (headline, reason and prefixed digest), with the creation
    // time as a fourth only when showsCreatedAt is set.
    std::vector<std::string> lines{registerRevisionHeadline(row, options.changeTypeSeparator),
                                   std::move(reason), options.digestPrefix + row.digest};
    if (options.showsCreatedAt)
        lines.push_back(row.createdAt);
    return lines;
}

RegisterHistorySheet::RegisterHistorySheet(RegisterHistoryTarget target,
                                           const RegisterHistoryOptions &options, QWidget *presenter)
    : QDialog(presenter)
    , m_target(std::move(target))
    , m_options(options)
{
    setModal(true);
    setMinimumSize(m_options.minimumWidth, m_options.minimumHeight);
    setWindowTitle(QString::fromStdString(m_target.title));

    auto *column = new QVBoxLayout(this);
    auto *header = new QHBoxLayout();
    m_close = new QPushButton(QStringLiteral("关闭"), this);
    // Without closeAsConfirm the close button leads the header; with it, the button goes to a
    // footer at the bottom right.
    if (!m_options.closeAsConfirm)
        header->addWidget(m_close);
    header->addStretch(1);
    header->addWidget(plainLabel(windowTitle(), enterpriseFont(EnterpriseTextStyle::Headline), this));
    header->addStretch(1);
    column->addLayout(header);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    auto *contentColumn = new QVBoxLayout(content);
    if (!m_options.notice.empty())
        contentColumn->addWidget(registerNoticeLabel(QString::fromStdString(m_options.notice), content));
    m_error = registerErrorLabel(EnterpriseTextStyle::Body, content);
    m_error->hide();
    // The error line goes either above the spinner and rows or below the empty text; it is added
    // once, in one branch or the other.
    if (m_options.errorAboveRows)
        contentColumn->addWidget(m_error);
    if (m_options.spinner) {
        m_spinner = new EnterpriseProgressIndicator(16, content);
        m_spinner->hide();
        contentColumn->addWidget(m_spinner);
    }
    m_rows = new QWidget(content);
    m_rowColumn = new QVBoxLayout(m_rows);
    m_rowColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->addWidget(m_rows);
    m_empty = plainLabel(QString::fromStdString(m_options.emptyText),
                         enterpriseFont(EnterpriseTextStyle::Body), content);
    m_empty->hide();
    contentColumn->addWidget(m_empty);
    if (!m_options.errorAboveRows)
        contentColumn->addWidget(m_error);
    contentColumn->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    if (m_options.closeAsConfirm) {
        auto *footer = new QHBoxLayout();
        footer->addStretch(1);
        footer->addWidget(m_close);
        column->addLayout(footer);
    }
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

QList<QLabel *> RegisterHistorySheet::rowLabels() const
{
    // Searches recursively because each label sits inside a per-revision row widget, not directly
    // in m_rows.
    return m_rows->findChildren<QLabel *>(QString(), Qt::FindChildrenRecursively);
}

void RegisterHistorySheet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a window being restored, so
    // only shows the application requests start a load.
    if (!event->spontaneous())
        load();
}

void RegisterHistorySheet::load()
{
    if (m_spinner != nullptr)
        m_spinner->show();
    runTask(this, m_target.load, [this](TaskOutcome<std::vector<RegisterRevisionRow>> outcome) {
        if (m_spinner != nullptr)
            m_spinner->hide();
        if (outcome.succeeded()) {
            m_revisions = std::move(*outcome.value);
            showRows();
        } else {
            // Nothing was loaded: the error stands alone, without the empty text.
            showRegisterError(m_error, userMessage(outcome.error).toStdString());
            m_empty->hide();
        }
    });
}

void RegisterHistorySheet::showRows()
{
    // Takes and deletes every earlier row, so a repeated load does not duplicate entries.
    while (QLayoutItem *item = m_rowColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const RegisterRevisionRow &revision : m_revisions) {
        const bool four = m_options.layout == RegisterRevisionLayout::FourLines;
        const std::vector<std::string> texts = registerRevisionLines(revision, m_options);
        auto *row = new QWidget(m_rows);
        auto *lines = new QVBoxLayout(row);
        lines->setSpacing(four ? 6 : 5);
        lines->setContentsMargins(0, four ? 5 : 4, 0, four ? 5 : 4);
        const auto secondary = [row, &lines](const std::string &text) {
            QLabel *label =
                plainLabel(QString::fromStdString(text), enterpriseFont(EnterpriseTextStyle::Caption), row);
            setTextColor(label, enterpriseSecondaryText(label->palette()));
            lines->addWidget(label);
        };
        lines->addWidget(
            plainLabel(QString::fromStdString(texts[0]), enterpriseFont(EnterpriseTextStyle::Headline), row));
        lines->addWidget(plainLabel(
            QString::fromStdString(texts[1]),
            enterpriseFont(four ? EnterpriseTextStyle::Callout : EnterpriseTextStyle::Caption), row));
        if (four)
            secondary(texts[2]);
        // In the four-line layout the digest is the fourth text; otherwise it is the third, after
        // the headline and reason.
        const std::string &digestText = four ? texts[3] : texts[2];
        auto *digest = plainLabel(QString::fromStdString(digestText),
                                  enterpriseMonospacedFont(EnterpriseTextStyle::Caption), row);
        digest->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        lines->addWidget(digest);
        // The creation time is present only when showsCreatedAt added a fourth line, and it goes
        // under the digest.
        if (!four && texts.size() > 3)
            secondary(texts[3]);
        m_rowColumn->addWidget(row);
    }
    // The empty text appears only when there are no revisions and the options give a non-empty
    // text for it.
    m_empty->setVisible(m_revisions.empty() && !m_options.emptyText.empty());
}

} // namespace calderwick
