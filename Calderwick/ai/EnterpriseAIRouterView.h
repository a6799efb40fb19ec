#pragma once

#include "Calderwick/ai/EnterpriseAIRouterActions.h"
#include "Calderwick/kit/EnterpriseScreenWiring.h"

#include <QPointer>
#include <QScrollArea>

#include <exception>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QMessageBox;
class QPlainTextEdit;
class QPushButton;

namespace calderwick {

class EnterpriseAgentConfigurationSheet;
class EnterpriseModelConfigurationSheet;
class EnterpriseResultView;
class EnterpriseValuePicker;
class WorkspaceModel;

/// The sheets the router opens from its configuration card.
enum class EnterpriseAIConfigurationScreen
{
    Models,
    Agents,
};

/// The screen of the section "AI 路由": routing trials of one task type or of all five, a
/// cost comparison, the enterprise's routing mode and model source, the usage figures the
/// workspace published, and the model configuration sheet. It loads nothing when shown; it
/// takes the published mode and source into its pickers then, and that change, like every
/// later one, sends the picker's value once. Trials and changes run on when the screen goes;
/// a failure shows the alert "操作未完成", and a failed change leaves the picker on the choice.
class EnterpriseAIRouterView final : public QScrollArea,
                                     private EnterpriseScreenWiring<EnterpriseAIRouterActions>
{
    Q_OBJECT

public:
    /// `model` must outlive the screen.
    EnterpriseAIRouterView(WorkspaceModel *model, EnterpriseAIRouterActions actions,
                           QWidget *parent = nullptr);

    [[nodiscard]] EnterpriseValuePicker *taskTypePicker() const { return m_taskType; }
    [[nodiscard]] QPlainTextEdit *queryEditor() const { return m_query; }
    [[nodiscard]] QCheckBox *longTermSwitch() const { return m_longTerm; }
    [[nodiscard]] QCheckBox *shortTermSwitch() const { return m_shortTerm; }
    [[nodiscard]] QPushButton *routeButton() const { return m_route; }
    [[nodiscard]] QPushButton *routeAllButton() const { return m_routeAll; }
    [[nodiscard]] QPushButton *costComparisonButton() const { return m_costComparison; }
    [[nodiscard]] QLabel *currentModeLabel() const { return m_currentMode; }
    [[nodiscard]] QLabel *currentSourceLabel() const { return m_currentSource; }
    [[nodiscard]] EnterpriseValuePicker *modePicker() const { return m_mode; }
    [[nodiscard]] EnterpriseValuePicker *sourcePicker() const { return m_source; }
    [[nodiscard]] QPushButton *modelsButton() const { return m_models; }
    [[nodiscard]] QPushButton *agentsButton() const { return m_agents; }
    /// The four usage values, in the card's order.
    [[nodiscard]] const std::vector<QLabel *> &usageValues() const { return m_usageValues; }
    [[nodiscard]] std::optional<EnterpriseAIConfigurationScreen> configurationScreen() const
    {
        return m_configurationScreen;
    }
    [[nodiscard]] EnterpriseResultView *resultView() const;
    [[nodiscard]] EnterpriseModelConfigurationSheet *modelSheet() const;
    /// The governed-agent planning sheet while it is open.
    [[nodiscard]] EnterpriseAgentConfigurationSheet *agentSheet() const;
    [[nodiscard]] QMessageBox *alert() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildRouteRequestCard(QWidget *parent);
    QWidget *buildPreferencesCard(QWidget *parent);
    QWidget *buildServerDataCard(QWidget *parent);
    QWidget *buildUsageCard(QWidget *parent);
    void apply();
    /// Takes the published mode and source into the pickers; a difference is a change.
    void takePublishedSettings();

    void route();
    void routeAll();
    void loadCostComparison();
    void runTrial(std::function<brannoway::JSONValue(std::stop_token)> trial);
    void updateMode(const QString &mode);
    void updateSource(const QString &source);
    /// One of the enterprise's two settings, as its action sends it.
    using Setting = std::function<void(const std::string &, std::stop_token)>;
    /// Sends `value` through `set`; a failure shows the alert.
    void sendSetting(const Setting &set, const QString &value);
    void openConfiguration(EnterpriseAIConfigurationScreen screen);
    void showResult(const QString &text);
    void showFailure(const std::exception_ptr &error);

    EnterpriseValuePicker *m_taskType = nullptr;
    QPlainTextEdit *m_query = nullptr;
    QCheckBox *m_longTerm = nullptr;
    QCheckBox *m_shortTerm = nullptr;
    QPushButton *m_route = nullptr;
    QPushButton *m_routeAll = nullptr;
    QPushButton *m_costComparison = nullptr;
    QLabel *m_currentMode = nullptr;
    QLabel *m_currentSource = nullptr;
    EnterpriseValuePicker *m_mode = nullptr;
    EnterpriseValuePicker *m_source = nullptr;
    QPushButton *m_models = nullptr;
    QPushButton *m_agents = nullptr;
    std::vector<QLabel *> m_usageValues;

    QString m_selectedMode = QStringLiteral("auto");
    QString m_selectedSource = QStringLiteral("official");
    /// The published values the pickers' options were last built for.
    std::optional<QString> m_optionsMode;
    std::optional<QString> m_optionsSource;
    bool m_tookPublishedSettings = false;
    std::optional<EnterpriseAIConfigurationScreen> m_configurationScreen;

    QPointer<EnterpriseResultView> m_resultView;
    QPointer<EnterpriseModelConfigurationSheet> m_modelSheet;
    QPointer<EnterpriseAgentConfigurationSheet> m_agentSheet;
    QPointer<QMessageBox> m_alert;
};

} // namespace calderwick
