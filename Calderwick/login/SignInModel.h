#pragma once

#include <QObject>

#include <string>
#include <vector>

namespace calderwick {

/// The sign-in state of the workspace.
enum class AuthenticationState
{
    Unknown,
    Restoring,
    Anonymous,
    Authenticating,
    MFAEnrollmentRequired,
    MFAEnrollmentConfirm,
    MFARequired,
    RecoveryCodesOnce,
    Authenticated,
};

/// What the root view and the sign-in screen read of the workspace's published state.
struct SignInState
{
    AuthenticationState authenticationState = AuthenticationState::Unknown;
    bool isAuthenticated = false;
    std::string mfaProvisioningURI;
    std::vector<std::string> recoveryCodes;

    bool operator==(const SignInState &) const = default;
};

/// The GUI thread's copy of the sign-in state. Whoever follows the workspace sets it on the GUI
/// thread after each published change; views read it and redraw on `changed`.
class SignInModel : public QObject
{
    Q_OBJECT

public:
    explicit SignInModel(QObject *parent = nullptr);

    [[nodiscard]] const SignInState &state() const { return m_state; }
    /// Replaces the state, announcing a change only when something differs.
    void setState(SignInState state);

signals:
    void changed();

private:
    SignInState m_state;
};

} // namespace calderwick
