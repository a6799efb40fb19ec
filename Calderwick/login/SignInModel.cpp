/*
 * Holds the GUI thread's copy of the sign-in state and emits `changed` only when a replacement
 * state differs.
 */
#include "SignInModel.h"

namespace calderwick {

SignInModel::SignInModel(QObject *parent)
    : QObject(parent)
{
}

void SignInModel::setState(SignInState state)
{
    if (m_state == state)
        return;
    m_state = std::move(state);
    emit changed();
}

} // namespace calderwick
