#!/bin/sh
# Runs one test program inside a private D-Bus session with an unlocked gnome-keyring whose
# files live in a temporary home; with KEYRING=none the daemon runs with no keyring at all, so
# storing a secret would first need a desktop prompt to create one.
# Exits 77 (skipped) only when the session tools are missing.
set -u
for tool in dbus-run-session gnome-keyring-daemon; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is not installed: skipped"
    exit 77
  fi
done

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT INT TERM
mkdir -p "$home/data" "$home/config" "$home/cache" "$home/run"
chmod 700 "$home/run"

# An empty password line creates and unlocks the "login" keyring without any prompt.
start='printf "\n" | gnome-keyring-daemon --unlock --components=secrets >/dev/null'
[ "${KEYRING:-unlocked}" = none ] && start='gnome-keyring-daemon --start --components=secrets >/dev/null'
# The daemon returns before it owns its name on the bus, and the code under test deliberately
# starts no service: the test begins only once the Secret Service answers (at most 30 s).
ready='for _ in $(seq 300); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true" && exit 0
  sleep 0.1
done
echo "the Secret Service did not appear on the session bus" >&2
exit 1'
HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
XDG_RUNTIME_DIR="$home/run" DISPLAY= WAYLAND_DISPLAY= \
  dbus-run-session -- sh -c "$start"' && sh -c "$0" && "$@"' "$ready" "$@"
