#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a Windows user gets from the zip: unpacked into a clean wine prefix
# with nothing else on the path, quorvale-scan tells its version and audits
# the fixture fonts as on Linux, and Quorvale opens its window "Quorvale1.01"
# once per session: a second copy ends at once with status 0, and after the
# first is killed a new one starts. The installer, run silently, puts the
# programs under Program Files with a Start-menu entry, and its uninstaller
# takes away what it installed and nothing else. Both ship the Windows
# user's readme as README.txt, in a form Notepad shows right. Nothing of
# wine's (menu entries, icons) is left outside the prefix.
#   package_test.sh ZIP INSTALLER CLI_FIXTURES VERSION README
set -uo pipefail
zip=$1 installer=$2 fixtures=$3 version=$4 readme=$5
work=$(mktemp -d)
failures=0
fail() { printf 'FAILED: %s\n' "$*"; failures=$((failures + 1)); }

export WINEPREFIX=$work/prefix
source "$(dirname "${BASH_SOURCE[0]}")/../../cmake/wine-environment.sh"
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

# README.txt is the Windows user's readme of this version, with a byte
# order mark (without one Notepad may read it in the legacy code
# page) and every line ending in CR LF.
check_readme() {
    local shipped=$1 where=$2
    [ -f "$shipped" ] || { fail "$where: no README.txt"; return; }
    [ "$(head -c 3 "$shipped" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
        fail "$where: README.txt does not start with a UTF-8 byte order mark"
    grep -q -v $'\r$' "$shipped" && fail "$where: README.txt has lines without CR LF"
    grep -q "Quorvale $version" "$shipped" || fail "$where: README.txt does not name version $version"
    tail -c +4 "$shipped" | tr -d '\r' | cmp -s - "$readme" ||
        fail "$where: README.txt is not the Windows user's readme"
}

# What wine's menu builder would write into the real home folder (it is
# switched off): nothing here may change while the test runs.
home_menus() {
    local folder
    for folder in .local/share/applications .config/menus .local/share/icons \
        .local/share/desktop-directories .local/share/mime; do
        [ -d "$HOME/$folder" ] && find "$HOME/$folder" -newer "$work" 2>/dev/null
    done
}

# A display of our own, no window manager, only Quorvale's windows. Before
# the prefix is made: wine's desktop process, started with the first
# program and kept by the persistent server, stays on the display it was
# started with.
exec {display_pipe}<> <(:)
Xvfb -displayfd "$display_pipe" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 30 -u "$display_pipe" display_number || { fail "Xvfb did not start"; exit 1; }
export DISPLAY=:$display_number

unzip -q "$zip" -d "$work/unpacked"
program_folder=$work/unpacked/Quorvale-$version-win64
check_readme "$program_folder/README.txt" "the zip"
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
grep -qx 'Arial | 商用需授权 | .*' "$work/out" || fail "scan of fixture fonts: $(cat "$work/out" "$work/err")"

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

kill -KILL $! 2>/dev/null

installed=$WINEPREFIX/drive_c/Program\ Files/Quorvale
start_menu_entry=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Quorvale.lnk
run "$installer" /S || fail "the installer ended with $?: $(cat "$work/err")"
[ -f "$start_menu_entry" ] || fail "no Start-menu entry after installing"
run "$installed/quorvale-scan.exe" --version
[ "$?" -eq 0 ] && grep -q "$version" "$work/out" || fail "installed quorvale-scan.exe --version: $(cat "$work/out" "$work/err")"
[ -f "$installed/platforms/qwindows.dll" ] || fail "the installer left out platforms/qwindows.dll"
check_readme "$installed/README.txt" "the installer"

# A file of the user's in the same folder survives the uninstaller.
echo mine >"$installed/notes.txt"
run "$installed/Uninstall.exe" /S || fail "the uninstaller ended with $?"
# It runs on from a copy of itself, so the files go a moment later.
for attempt in $(seq 1 60); do
    [ -f "$installed/Quorvale.exe" ] || [ -f "$installed/Uninstall.exe" ] || break
    sleep 0.5
done
left=$(cd "$installed" && find . -type f ! -name notes.txt)
[ -z "$left" ] || fail "the uninstaller left: $left"
[ -f "$installed/notes.txt" ] || fail "the uninstaller removed a file it did not install"
[ -f "$start_menu_entry" ] && fail "the Start-menu entry is still there after uninstalling"

wineserver -k 2>/dev/null
wineserver --wait 2>/dev/null
made=$(home_menus)
[ -z "$made" ] || fail "wine wrote outside its prefix: $made"

[ "$failures" -eq 0 ] && echo "all passed"
exit "$failures"
