#!/bin/sh
# Runs the program named by $TERMINAL_BINARY, with this script's arguments, in a private D-Bus
# session whose Secret Service (gnome-keyring) has no keyring yet: storing a secret there would
# first need a desktop prompt to create one.
set -u
exec dbus-run-session -- sh -c 'gnome-keyring-daemon --start --components=secrets >/dev/null; exec "$@"' \
  sh "$TERMINAL_BINARY" "$@"
