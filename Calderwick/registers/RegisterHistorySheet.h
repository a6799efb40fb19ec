#pragma once

#include "Calderwick/registers/RegisterKind.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace calderwick {

class EnterpriseProgressIndicator;

/// The revision history of one record: its notice, one row per entry in the order returned
/// (the lines of `registerRevisionLines`, the digest's selectable) and the error line. It loads once each
/// time it is shown and stops its load when it goes. The options place the error, "关闭", a spinner and an
/// empty text.
class RegisterHistorySheet final : public QDialog
{
    Q_OBJECT

public:
    RegisterHistorySheet(RegisterHistoryTarget target, const RegisterHistoryOptions &options,
                         QWidget *presenter);

    [[nodiscard]] const std::vector<RegisterRevisionRow> &revisions() const { return m_revisions; }
    [[nodiscard]] QLabel *errorLine() const { return m_error; }
    [[nodiscard]] QPushButton *closeButton() const { return m_close; }
    /// The spinner (only with the option) and the text shown when the load returned no entry.
    [[nodiscard]] EnterpriseProgressIndicator *spinner() const { return m_spinner; }
    [[nodiscard]] QLabel *emptyText() const { return m_empty; }
    /// The labels of the rows, three or four per entry as the options give, in order.
    [[nodiscard]] QList<QLabel *> rowLabels() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void load();
    void showRows();

    RegisterHistoryTarget m_target;
    RegisterHistoryOptions m_options;
    std::vector<RegisterRevisionRow> m_revisions;
    QWidget *m_rows = nullptr;
    QVBoxLayout *m_rowColumn = nullptr;
    QLabel *m_empty = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_close = nullptr;
    EnterpriseProgressIndicator *m_spinner = nullptr;
};

/// The first line of a history row: "v3 · a、b", or "v3 · " without change types.
[[nodiscard]] std::string registerRevisionHeadline(const RegisterRevisionRow &row,
                                                   const std::string &separator = "、");
/// The lines of a history row. Change types first: the headline, the reason (or the text for
/// none), the digest after its prefix, and the time as sent where the options show it. Four
/// lines: "v3 · " and the time as sent, the reason, "变更类型：" and the change types joined by
/// "、", "SHA-256 " and the digest.
[[nodiscard]] std::vector<std::string> registerRevisionLines(const RegisterRevisionRow &row,
                                                             const RegisterHistoryOptions &options);

} // namespace calderwick
