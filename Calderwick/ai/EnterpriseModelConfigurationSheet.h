#pragma once

#include "Calderwick/ai/EnterpriseAIRouterActions.h"
#include "Calderwick/kit/EnterpriseRowWrites.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <stop_token>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace calderwick {

/// The sheet in which the enterprise's online model configurations are read, created,
/// updated, deleted and tested as raw JSON. The typed text must only be one well-formed JSON
/// value and goes out as parsed; the identifier goes as typed. Each answer replaces the
/// response block (the value of every "api_key" member masked), each failure shows its text in
/// red inside the sheet while the earlier answer stays. Its texts live in memory only and go
/// with the sheet when it closes. Requests run on when it closes; their outcome is dropped.
class EnterpriseModelConfigurationSheet final : public QDialog
{
    Q_OBJECT

public:
    explicit EnterpriseModelConfigurationSheet(EnterpriseModelConfigurationActions actions,
                                               QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *idField() const { return m_id; }
    [[nodiscard]] QPlainTextEdit *payloadEditor() const { return m_payload; }
    [[nodiscard]] QPushButton *readAllButton() const { return m_readAll; }
    [[nodiscard]] QPushButton *createButton() const { return m_create; }
    [[nodiscard]] QPushButton *updateButton() const { return m_update; }
    [[nodiscard]] QPushButton *deleteButton() const { return m_delete; }
    [[nodiscard]] QPushButton *testButton() const { return m_test; }
    [[nodiscard]] QPushButton *testAllButton() const { return m_testAll; }
    [[nodiscard]] QPushButton *closeButton() const { return m_close; }
    [[nodiscard]] QLabel *errorLabel() const { return m_error; }
    /// The response text as shown; empty while the block is hidden.
    [[nodiscard]] QString response() const;
    [[nodiscard]] bool showsResponse() const;

private:
    using Operation = std::function<brannoway::JSONValue(std::stop_token)>;

    QWidget *buildButtonRow();
    void updateButtons();
    /// Runs one operation: clears the error, then shows the answer or the failure. `write`,
    /// when given, names a write whose button stays off until it ends.
    void perform(Operation operation, std::optional<std::string> write = std::nullopt);
    /// The typed text as parsed, or none after showing why it cannot be sent.
    std::optional<nlohmann::json> decodedPayload();

    void readAll();
    void create();
    void update();
    void remove();
    void test();
    void testAll();

    EnterpriseModelConfigurationActions m_actions;
    QLineEdit *m_id;
    QPlainTextEdit *m_payload;
    QPushButton *m_close;
    QPushButton *m_readAll = nullptr;
    QPushButton *m_create = nullptr;
    QPushButton *m_update = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_test = nullptr;
    QPushButton *m_testAll = nullptr;
    QLabel *m_error;
    QWidget *m_responseBlock;
    QPlainTextEdit *m_response;
    /// The create, update and delete that run, by the name of their button.
    EnterpriseRowWrites m_writes{[this] { updateButtons(); }};
};

} // namespace calderwick
