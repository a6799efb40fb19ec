#pragma once

#include "Brannoway/legalide/EnterpriseLegalIDE.h"
#include "Calderwick/kit/EnterpriseScreenWiring.h"
#include "Calderwick/legalide/EnterpriseLegalIDEActions.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <optional>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QMessageBox;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace calderwick {

class EnterpriseContentUnavailableView;
class EnterpriseLegalIDECapabilityListModel;
class EnterpriseSymbolView;
class WorkspaceModel;

/// The screen of the section "司法答疑 IDE": the capability catalogue of the session, narrowed
/// to the kind of entity the current intent names, and a pane that sends a question with the
/// chosen capability and that entity only on "确认并发送". It loads the catalogue when first
/// shown (a cached one is kept) and on "刷新" (forced); when it goes, the load in flight is
/// cancelled, and a cancelled load ends without a word. A new catalogue or a new intent
/// re-selects; typing a keyword only filters. Failures show the alert "操作未完成" and keep the
/// last answer.
class EnterpriseLegalIDEView final : public QWidget, private EnterpriseScreenWiring<EnterpriseLegalIDEActions>
{
    Q_OBJECT

public:
    /// `model` must outlive the screen.
    EnterpriseLegalIDEView(WorkspaceModel *model, EnterpriseLegalIDEActions actions,
                           QWidget *parent = nullptr);
    ~EnterpriseLegalIDEView() override;

    EnterpriseLegalIDEView(const EnterpriseLegalIDEView &) = delete;
    EnterpriseLegalIDEView &operator=(const EnterpriseLegalIDEView &) = delete;

    [[nodiscard]] QLineEdit *searchField() const { return m_keyword; }
    [[nodiscard]] QPushButton *refreshButton() const { return m_refresh; }
    [[nodiscard]] QListView *catalogueList() const { return m_list; }
    [[nodiscard]] EnterpriseLegalIDECapabilityListModel *catalogueModel() const { return m_catalogue; }
    [[nodiscard]] EnterpriseContentUnavailableView *emptyState() const { return m_empty; }
    [[nodiscard]] bool showsLoading() const;
    [[nodiscard]] bool showsEmptyState() const;
    [[nodiscard]] QGroupBox *conversationPane() const { return m_pane; }
    [[nodiscard]] QLabel *contextLabel() const { return m_context; }
    [[nodiscard]] EnterpriseSymbolView *contextSymbol() const { return m_contextSymbol; }
    /// The governance box, shown while a capability is selected.
    [[nodiscard]] QWidget *governanceBox() const { return m_governance; }
    [[nodiscard]] QLabel *reviewLabel() const { return m_review; }
    [[nodiscard]] QLabel *governanceNoticeLabel() const { return m_governanceNotice; }
    [[nodiscard]] QLabel *billingNoticeLabel() const { return m_billingNotice; }
    [[nodiscard]] QPlainTextEdit *questionEditor() const { return m_question; }
    [[nodiscard]] QPlainTextEdit *materialsEditor() const { return m_materials; }
    [[nodiscard]] QPushButton *sendButton() const { return m_send; }
    [[nodiscard]] QPlainTextEdit *answerView() const { return m_answer; }
    [[nodiscard]] QLabel *receiptLabel() const { return m_receipt; }
    [[nodiscard]] bool showsAnswer() const;
    [[nodiscard]] bool showsReceipt() const;
    [[nodiscard]] const std::optional<brannoway::EnterpriseLegalIDECapability> &selected() const
    {
        return m_selected;
    }
    [[nodiscard]] QMessageBox *alert() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildCatalogueColumn();
    QGroupBox *buildConversationPane();
    QWidget *buildGovernanceBox(QWidget *parent);
    QWidget *buildAnswerBlock(QWidget *parent);

    /// Follows the store: a new catalogue or a new intent re-selects.
    void apply();
    /// Redraws everything from the state.
    void render();
    void renderCatalogue(const std::vector<brannoway::EnterpriseLegalIDECapability> &filtered);
    void renderPane();
    [[nodiscard]] std::vector<brannoway::EnterpriseLegalIDECapability> filtered() const;
    void selectFirstRelevantCapability();
    void pick(const QModelIndex &index);

    void loadCapabilities(bool force);
    void execute();
    void showFailure(const std::exception_ptr &error);

    QLineEdit *m_keyword = nullptr;
    QPushButton *m_refresh = nullptr;
    QStackedWidget *m_content = nullptr;
    QWidget *m_loading = nullptr;
    EnterpriseContentUnavailableView *m_empty = nullptr;
    QListView *m_list = nullptr;
    EnterpriseLegalIDECapabilityListModel *m_catalogue = nullptr;
    QGroupBox *m_pane = nullptr;
    QVBoxLayout *m_paneLayout = nullptr;
    EnterpriseSymbolView *m_contextSymbol = nullptr;
    QLabel *m_context = nullptr;
    QWidget *m_governance = nullptr;
    QLabel *m_review = nullptr;
    QLabel *m_governanceNotice = nullptr;
    QWidget *m_billing = nullptr;
    QLabel *m_billingNotice = nullptr;
    QPlainTextEdit *m_question = nullptr;
    QPlainTextEdit *m_materials = nullptr;
    QPushButton *m_send = nullptr;
    QWidget *m_answerBlock = nullptr;
    QPlainTextEdit *m_answer = nullptr;
    QWidget *m_receiptRow = nullptr;
    QLabel *m_receipt = nullptr;

    std::optional<brannoway::EnterpriseLegalIDECapability> m_selected;
    bool m_isLoading = false;
    /// The last catalogue load failed (a stopped one leaves this alone).
    bool m_loadFailed = false;
    bool m_isSending = false;
    bool m_appeared = false;
    /// Set while the list's selection is moved to follow `m_selected`.
    bool m_syncingSelection = false;
    /// What the store published when last seen, to tell a change.
    std::vector<brannoway::EnterpriseLegalIDECapability> m_seenCatalogue;
    std::optional<std::string> m_seenIntentID;
    QPointer<QMessageBox> m_alert;
};

} // namespace calderwick
