#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian package into this machine as a user would, checks that
# everything is where a desktop and a shell look for it, then purges it and
# checks that nothing is left behind. It changes the machine (packages, the
# desktop's menu), so scripts/test runs it only on CI or when asked with
# QUORVALE_INSTALL_TEST=1. Needs root, or sudo.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/setup.sh

readonly package_name=quorvale
readonly desktop_id=io.github.quorvale.Quorvale
readonly fixtures=$PWD/tests/cli/fixtures/fonts
readonly document=$PWD/tests/documents/fixtures/pdf/clean.pdf
started=$SECONDS
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
scratch=$(mktemp -d)
window_pid=

fail() {
    quorvale_say "install test: $*"
    exit 1
}

is_installed() {
    dpkg-query -W -f='${Status}\n' "$package_name" 2>/dev/null | grep -q ' installed$'
}

# A copy left by an earlier run, or by a failed one, is purged first.
purge() {
    if dpkg-query -W "$package_name" >/dev/null 2>&1; then
        DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get purge -y -qq "$package_name" >/dev/null
    fi
}

clean_up() {
    if [ -n "$window_pid" ]; then
        kill "$window_pid" 2>/dev/null || true
    fi
    purge
    rm -rf "$scratch"
}
trap clean_up EXIT

check_package() {
    local deb=$1 accepted=()
    # The copyright file is made from LICENSE; a checkout without one makes a
    # package without it, which is said here rather than failed.
    if [ ! -f LICENSE ]; then
        quorvale_say "install test: no LICENSE in the sources, so the package has no copyright file"
        accepted=(--suppress-tags no-copyright-file)
    fi
    # --fail-on warning too: the package is clean today and a new warning
    # should be looked at, then mended or accepted here.
    lintian --allow-root --fail-on error,warning "${accepted[@]}" "$deb" ||
        fail "lintian found faults in $deb"
}

check_scan() {
    local version=$1 out status
    [ "$(command -v quorvale-scan)" = /usr/bin/quorvale-scan ] || fail "quorvale-scan is not on PATH"
    out=$(/usr/bin/quorvale-scan --version)
    [ "$out" = "Quorvale $version" ] || fail "quorvale-scan --version printed '$out'"
    status=0
    out=$(cd "$scratch" && /usr/bin/quorvale-scan --fonts "$fixtures/arial.ttf" "$fixtures/source-han") ||
        status=$?
    [ "$status" -eq 1 ] || fail "scanning the fixture fonts ended with $status, not 1 (a licensed font)"
    grep -qx 'Arial | 商用需授权 | .*' <<<"$out" || fail "the scan did not find Arial licensed: $out"
    grep -qx 'Source Han Sans CN | 免费可商用 | .*' <<<"$out" || fail "the scan did not find Source Han Sans CN free: $out"
}

# The document readers are a module of the package's own, under the
# multiarch library folder; the installed program loads it, and only it,
# the first time it reads a document, and never for a scan of fonts.
check_documents() {
    local files=$1 modules module out status
    mapfile -t modules < <(grep -x '/usr/lib/[^/]*/quorvale/documents\.so' "$files")
    [ ${#modules[@]} -eq 1 ] || fail "the package holds ${#modules[@]} document modules, not one under /usr/lib/<multiarch>/quorvale"
    module=${modules[0]}
    [ "$(stat -c %a "$module")" = 644 ] || fail "$module is not mode 644"
    status=0
    out=$(cd "$scratch" && LD_DEBUG=files /usr/bin/quorvale-scan "$document" 2>"$scratch/loads") || status=$?
    [ "$status" -eq 1 ] || fail "reading $document ended with $status, not 1 (a font to fix): $(grep -v 'file=' "$scratch/loads")"
    grep -qx '.*clean.pdf (PDF, 1 page): 1 thing to fix first.' <<<"$out" || fail "the scan did not read $document: $out"
    grep -q "file=$module .*dynamically loaded by /usr/bin/quorvale-scan" "$scratch/loads" ||
        fail "the PDF was not read with $module"
    (cd "$scratch" && LD_DEBUG=files /usr/bin/quorvale-scan --fonts "$fixtures/arial.ttf" >/dev/null 2>"$scratch/loads") || true
    ! grep -q 'file=.*\(documents\.so\|libqpdf\)' "$scratch/loads" || fail "a scan of fonts loaded the document readers"
}

check_manual_pages() {
    local page warnings
    for page in quorvale-scan Quorvale; do
        [ "$(man -w "$page")" = "/usr/share/man/man1/$page.1.gz" ] || fail "man cannot find $page(1)"
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -Tutf8 -Z "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "man $page: $warnings"
    done
}

check_desktop_files() {
    local entry=/usr/share/applications/$desktop_id.desktop
    local metainfo=/usr/share/metainfo/$desktop_id.metainfo.xml
    local icons=/usr/share/icons/hicolor size
    desktop-file-validate "$entry" || fail "$entry is not a valid desktop entry"
    appstreamcli validate --no-net "$metainfo" >/dev/null || fail "$metainfo is not valid AppStream metainfo"
    grep -qx 'Exec=Quorvale' "$entry" && grep -qx 'Icon=quorvale' "$entry" ||
        fail "$entry does not start Quorvale with the quorvale icon"
    [ "$(command -v Quorvale)" = /usr/bin/Quorvale ] || fail "the menu's command Quorvale is not /usr/bin/Quorvale"
    # The menu and software centres file the program under the same headings.
    [ "$(sed -n 's/^Categories=//p' "$entry" | tr ';' '\n' | sed '/^$/d')" = \
        "$(sed -n 's:.*<category>\(.*\)</category>.*:\1:p' "$metainfo")" ] ||
        fail "$entry and $metainfo list different categories"
    [ -f "$icons/scalable/apps/quorvale.svg" ] || fail "no scalable icon in $icons"
    for size in 48 64 128 256; do
        file "$icons/${size}x$size/apps/quorvale.png" | grep -q "PNG image data, $size x $size," ||
            fail "no $size px icon in $icons/${size}x$size/apps"
    done
}

# The window starts without a display and stays up; a second copy in the same session ends at once, so the first one holds
# the session's lock.
check_window() {
    local runtime=$scratch/runtime
    mkdir -m 700 "$runtime"
    XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=offscreen /usr/bin/Quorvale 2>"$scratch/window.err" &
    window_pid=$!
    sleep 3
    kill -0 "$window_pid" 2>/dev/null || fail "Quorvale ended at once: $(cat "$scratch/window.err")"
    local second=0
    XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=offscreen timeout 20 /usr/bin/Quorvale \
        2>"$scratch/second.err" || second=$?
    [ "$second" -eq 0 ] && [ ! -s "$scratch/second.err" ] ||
        fail "a second Quorvale did not end quietly while the first ran (status $second): $(cat "$scratch/second.err")"
    kill "$window_pid"
    wait "$window_pid" || true
    window_pid=
}

check_removed() {
    local files=$1 file
    is_installed && fail "$package_name is still installed after purging it"
    while IFS= read -r file; do
        [ -d "$file" ] && continue # folders shared with other packages
        [ -e "$file" ] && fail "$file is left behind after purging $package_name"
    done <"$files"
    [ ! -e /usr/share/doc/$package_name ] || fail "/usr/share/doc/$package_name is left behind"
}

quorvale_install_packages "${QUORVALE_INSTALL_TEST_PACKAGES[@]}"
purge
# The build's output is shown only when it fails.
deb=$(scripts/package 2>"$scratch/package.log") || {
    cat "$scratch/package.log" >&2
    fail "scripts/package failed"
}
[ -f "$deb" ] || fail "scripts/package wrote no package"
version=$(dpkg-deb -f "$deb" Version)

check_package "$deb"
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
is_installed || fail "$package_name did not install"
dpkg-query -L "$package_name" >"$scratch/files"
check_scan "$version"
check_documents "$scratch/files"
check_manual_pages
check_desktop_files
check_window

DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get purge -y -qq "$package_name" >/dev/null
check_removed "$scratch/files"
quorvale_say "install test passed in $((SECONDS - started)) s"
