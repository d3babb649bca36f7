#!/usr/bin/env bash
# The window as a screen reader hears it: TestAccessibilite.py under an X server of its own
# (Xvfb) and a private session bus, on which the accessibility bus starts as on a desktop.
#
#   TestAccessibilite.sh PROGRAMME
#
# Exit status 77 (a skipped test for CTest), with the reason, only when no session bus can start.
set -euo pipefail

programme=$1
travail=$(mktemp -d "${TMPDIR:-/tmp}/vbnum-a11y.XXXXXX")
source "$(dirname "$0")/../../scripts/xvfb.sh"
trap 'kill "${VBNUM_XVFB_PID:-}" 2>/dev/null || true; rm -rf "$travail"' EXIT
vbnum_demarrer_xvfb "$travail" || exit 1

# Debian's own Python, for which python3-pyatspi is built, whatever else the PATH offers.
python=/usr/bin/python3
for outil in dbus-run-session xdotool "$python"; do
    command -v "$outil" >/dev/null || {
        echo "ÉCHEC : $outil est introuvable (paquets dbus-daemon, xdotool, python3-pyatspi)" >&2
        exit 1
    }
done
# A missing package is a failure; only a bus that will not start on this machine skips.
if ! compgen -G '/usr/lib*/at-spi*/at-spi-bus-launcher' >/dev/null &&
    [ ! -x /usr/libexec/at-spi-bus-launcher ]; then
    echo "ÉCHEC : le bus d'accessibilité est introuvable (paquet at-spi2-core)" >&2
    exit 1
fi
if ! dbus-run-session -- true 2>"$travail/bus.log"; then
    echo "test sauté : aucun bus de session ne démarre ($(cat "$travail/bus.log"))"
    exit 77
fi

# A session as a desktop gives it: a home, a runtime folder, the X server, and the program run
# as a user starts it, with the system's language and no Qt settings of ours.
export HOME="$travail/maison" XDG_RUNTIME_DIR="$travail/execution"
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON NO_AT_BRIDGE
# Not exec: the trap must still end the X server and remove the folder afterwards.
statut=0
timeout 120 dbus-run-session -- "$python" "$(dirname "$0")/TestAccessibilite.py" "$programme" ||
    statut=$?
exit "$statut"
