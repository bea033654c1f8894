#!/usr/bin/env bash
# scripts/run without a graphical session says so and builds nothing; with
# one it builds and starts Halvane. A copy of the script runs in a temporary
# folder with stand-ins for scripts/build and Halvane.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts" "$work/build/bin"
cp "$source_dir/scripts/run" "$work/scripts/run"
printf '#!/bin/sh\necho built >> "%s/log"\n' "$work" > "$work/scripts/build"
printf '#!/bin/sh\necho started >> "%s/log"\n' "$work" > "$work/build/bin/Halvane"
chmod +x "$work/scripts/build" "$work/build/bin/Halvane"

fail() { echo "FAIL: $*" >&2; exit 1; }

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/scripts/run" 2> "$work/err" || status=$?
[[ $status -eq 1 ]] || fail "no session: exit code $status, expected 1"
grep -q "needs a graphical session" "$work/err" || fail "no session: message missing: $(cat "$work/err")"
[[ ! -e "$work/log" ]] || fail "no session: it built or started: $(cat "$work/log")"

for session in DISPLAY=:99 WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=offscreen; do
    rm -f "$work/log"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$session" "$work/scripts/run" \
        || fail "$session: exit code $?"
    [[ "$(cat "$work/log")" == $'built\nstarted' ]] || fail "$session: $(cat "$work/log")"
done
echo "scripts/run: ok"
