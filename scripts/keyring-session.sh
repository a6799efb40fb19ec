# Sourced by the test script: a private D-Bus session bus with a gnome-keyring-daemon
# serving the Secret Service, so keychain tests never touch the user's own keyring and run
# the same on a fresh machine, as root or not. Only DBUS_SESSION_BUS_ADDRESS is exported:
# the bus and the daemon keep every file of theirs under one temporary folder.

start_keyring_session() {
    KEYRING_HOME=$(mktemp -d)
    mkdir -p "$KEYRING_HOME/data" "$KEYRING_HOME/config" "$KEYRING_HOME/cache" "$KEYRING_HOME/run"
    chmod 700 "$KEYRING_HOME/run"
    local private_env=(
        HOME="$KEYRING_HOME"
        XDG_DATA_HOME="$KEYRING_HOME/data"
        XDG_CONFIG_HOME="$KEYRING_HOME/config"
        XDG_CACHE_HOME="$KEYRING_HOME/cache"
        XDG_RUNTIME_DIR="$KEYRING_HOME/run"
    )

    # Both daemons run as children of this shell, so stopping the session also reaps them.
    env "${private_env[@]}" dbus-daemon --session --nofork --nopidfile --print-address=1 \
        >"$KEYRING_HOME/bus-address" 2>"$KEYRING_HOME/bus.log" &
    KEYRING_BUS_PID=$!
    local attempt
    for attempt in $(seq 100); do
        [[ -s "$KEYRING_HOME/bus-address" ]] && break
        sleep 0.05
    done
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$KEYRING_HOME/bus-address" 2>/dev/null || true)
    if [[ -z "$DBUS_SESSION_BUS_ADDRESS" ]]; then
        echo "The private session bus did not start:" >&2
        cat "$KEYRING_HOME/bus.log" >&2
        return 1
    fi
    export DBUS_SESSION_BUS_ADDRESS

    # A password line on standard input (here an empty one) makes the daemon create the
    # "login" keyring, which becomes the default collection, and unlock it.
    printf '\n' | env "${private_env[@]}" gnome-keyring-daemon --foreground --unlock --components=secrets \
        >"$KEYRING_HOME/daemon.log" 2>&1 &
    KEYRING_DAEMON_PID=$!

    for attempt in $(seq 100); do
        if keyring_default_collection_unlocked; then
            echo "== Secret Service ready on a private session bus"
            return 0
        fi
        sleep 0.1
    done
    echo "The private Secret Service did not come up with an unlocked default collection:" >&2
    cat "$KEYRING_HOME/daemon.log" >&2
    return 1
}

# True once our daemon owns the Secret Service name and its default collection is unlocked.
# The name is checked first so that the bus never starts a daemon of its own.
keyring_default_collection_unlocked() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true' ||
        return 1
    local collection
    collection=$(dbus-send --session --print-reply --dest=org.freedesktop.secrets /org/freedesktop/secrets \
        org.freedesktop.Secret.Service.ReadAlias string:default 2>/dev/null |
        sed -n 's/.*object path "\(.*\)".*/\1/p')
    [[ -n "$collection" && "$collection" != "/" ]] || return 1
    dbus-send --session --print-reply --dest=org.freedesktop.secrets "$collection" \
        org.freedesktop.DBus.Properties.Get string:org.freedesktop.Secret.Collection string:Locked 2>/dev/null |
        grep -q 'boolean false'
}

stop_keyring_session() {
    if [[ -n "${KEYRING_DAEMON_PID:-}" ]]; then
        kill "$KEYRING_DAEMON_PID" 2>/dev/null || true
        wait "$KEYRING_DAEMON_PID" 2>/dev/null || true
    fi
    if [[ -n "${KEYRING_BUS_PID:-}" ]]; then
        kill "$KEYRING_BUS_PID" 2>/dev/null || true
        wait "$KEYRING_BUS_PID" 2>/dev/null || true
    fi
    if [[ -n "${KEYRING_HOME:-}" ]]; then
        rm -rf "$KEYRING_HOME"
    fi
    unset KEYRING_DAEMON_PID KEYRING_BUS_PID KEYRING_HOME DBUS_SESSION_BUS_ADDRESS
}
