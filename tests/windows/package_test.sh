#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a Windows user gets from the zip: unpacked into a clean wine prefix
# with nothing else on the path, quorvale-scan tells its version and audits
# the fixture fonts as on Linux, and Quorvale opens its window "Quorvale1.01"
# once per session: a second copy ends at once with status 0, and after the
# first is killed a new one starts.
#   package_test.sh ZIP CLI_FIXTURES VERSION
set -uo pipefail
zip=$1 fixtures=$2 version=$3
work=$(mktemp -d)
failures=0
fail() { printf 'FAILED: %s\n' "$*"; failures=$((failures + 1)); }

export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export FONTCONFIG_FILE=$work/fonts.conf
unset WINEPATH DISPLAY
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$FONTCONFIG_FILE"
xvfb_pid=
cleanup() {
    wineserver -k 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

unzip -q "$zip" -d "$work/unpacked"
program_folder=$work/unpacked/Quorvale-$version-win64
wineboot --init >/dev/null 2>&1
wineserver --wait
wineserver --persistent=60 </dev/null >/dev/null 2>&1

# Wine's helper processes outlive a program; they get files, never our pipes.
run() { wine "$@" >"$work/out" 2>"$work/err"; }

run "$program_folder/quorvale-scan.exe" --version
[ "$?" -eq 0 ] && grep -q "$version" "$work/out" || fail "quorvale-scan.exe --version: $(cat "$work/out" "$work/err")"

(cd "$fixtures" && run "$program_folder/quorvale-scan.exe" --fonts fonts/arial.ttf fonts/unlisted.ttf)
status=$?
[ "$status" -eq 1 ] || fail "scan of fixture fonts ended with $status, not 1"
grep -qx 'Arial 商用需授权' "$work/out" || fail "scan of fixture fonts: $(cat "$work/out" "$work/err")"

# A display of our own: no window manager, only Quorvale's windows.
exec {display_pipe}<> <(:)
Xvfb -displayfd "$display_pipe" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 30 -u "$display_pipe" display_number || { fail "Xvfb did not start"; exit 1; }
export DISPLAY=:$display_number

window_appears() {
    local attempt
    for attempt in $(seq 1 120); do
        xdotool search --name "^Quorvale$version\$" >/dev/null 2>&1 && return 0
        sleep 0.5
    done
    return 1
}

wine "$program_folder/Quorvale.exe" >/dev/null 2>&1 &
first=$!
window_appears || fail "no window titled Quorvale$version"

timeout 60 wine "$program_folder/Quorvale.exe" >"$work/out" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the second copy ended with $status, not 0"
[ "$(xdotool search --name "^Quorvale$version\$" | wc -l)" -eq 1 ] ||
    fail "the second copy showed a window"
kill -0 "$first" 2>/dev/null || fail "the first copy ended when the second started"

# Killed without a chance to clean up: the lock goes with the process.
kill -KILL "$first"
wait "$first" 2>/dev/null
for attempt in $(seq 1 60); do
    xdotool search --name "^Quorvale$version\$" >/dev/null 2>&1 || break
    sleep 0.5
done
wine "$program_folder/Quorvale.exe" >/dev/null 2>&1 &
window_appears || fail "no new copy started after the first was killed"

[ "$failures" -eq 0 ] && echo "all passed"
exit "$failures"
