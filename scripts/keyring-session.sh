# Sourced by the test script: a private D-Bus session bus with a gnome-keyring-daemon
# serving the Secret Service, so keychain tests never touch the user's own keyring.

start_keyring_session() {
    KEYRING_HOME=$(mktemp -d)
    export XDG_DATA_HOME="$KEYRING_HOME/data" XDG_RUNTIME_DIR_FOR_TESTS="$KEYRING_HOME/run"
    mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR_FOR_TESTS"
    chmod 700 "$XDG_RUNTIME_DIR_FOR_TESTS"
    eval "$(dbus-launch --sh-syntax)"
    export DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_PID
    # An empty password unlocks (and creates) the login keyring, the default collection.
    eval "$(printf '' | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)" || true
    eval "$(gnome-keyring-daemon --start --components=secrets 2>/dev/null)" || true
    export GNOME_KEYRING_CONTROL
}

stop_keyring_session() {
    if [[ -n "${DBUS_SESSION_BUS_PID:-}" ]]; then
        pkill -P "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
        kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
    fi
    pkill -u "$(id -u)" -f "gnome-keyring-daemon.*secrets" 2>/dev/null || true
    [[ -n "${KEYRING_HOME:-}" ]] && rm -rf "$KEYRING_HOME"
}
