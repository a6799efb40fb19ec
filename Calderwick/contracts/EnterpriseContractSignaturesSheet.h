#pragma once

#include "Brannoway/contracts/EnterpriseContractSignature.h"
#include "Calderwick/contracts/EnterpriseContractsActions.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace calderwick {

class EnterpriseContentUnavailableView;
class EnterpriseProgressIndicator;

/// The sheet of one contract's signature requests as the service keeps them, loaded when the
/// sheet opens and again after each completion. A request the service does not report as
/// "signed" offers "确认完成", held back while its own completion runs. Failures are not shown
/// here: each is handed to `failure` with its text, and a failed load keeps the rows loaded
/// before. Closing the sheet stops its load and reports nothing more.
class EnterpriseContractSignaturesSheet final : public QDialog
{
    Q_OBJECT

public:
    EnterpriseContractSignaturesSheet(std::string contractID, EnterpriseContractSignaturesActions actions,
                                      std::function<void(const QString &)> failure,
                                      QWidget *parent = nullptr);

    [[nodiscard]] const std::string &contractID() const { return m_contractID; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] const std::vector<brannoway::EnterpriseContractSignature> &signatures() const
    {
        return m_signatures;
    }
    [[nodiscard]] EnterpriseProgressIndicator *progressIndicator() const { return m_progress; }
    [[nodiscard]] EnterpriseContentUnavailableView *placeholder() const { return m_placeholder; }
    [[nodiscard]] bool showsProgress() const;
    [[nodiscard]] bool showsPlaceholder() const;
    /// One per listed request in the service's order; null where the request offers none.
    [[nodiscard]] const std::vector<QPushButton *> &completeButtons() const { return m_completeButtons; }
    [[nodiscard]] QPushButton *closeButton() const { return m_close; }

    void done(int result) override;

private:
    QWidget *buildList();
    QWidget *buildRow(const brannoway::EnterpriseContractSignature &signature, QWidget *parent);
    void load();
    void complete(const brannoway::EnterpriseContractSignature &signature);
    /// Shows the progress, the placeholder or the rows as the state stands.
    void apply();

    std::string m_contractID;
    EnterpriseContractSignaturesActions m_actions;
    std::function<void(const QString &)> m_failure;
    std::vector<brannoway::EnterpriseContractSignature> m_signatures;
    bool m_isLoading = true;
    bool m_closed = false;
    std::stop_source m_load;
    /// Identifiers of the requests whose completion runs.
    std::multiset<std::string> m_completing;
    QPushButton *m_close = nullptr;
    QStackedWidget *m_body = nullptr;
    EnterpriseProgressIndicator *m_progress = nullptr;
    EnterpriseContentUnavailableView *m_placeholder = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    std::vector<QWidget *> m_rows;
    std::vector<QPushButton *> m_completeButtons;
};

} // namespace calderwick
