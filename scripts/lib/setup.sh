# SPDX-License-Identifier: MIT
# Shared by scripts/run and scripts/test: installs the Debian packages the
# project needs (only those missing) and configures and builds a preset.
# Sourced, not run.

# What building and testing need.
QUORVALE_BUILD_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libfontconfig-dev libfreetype-dev libxcb1-dev libutf8proc-dev
    libcli11-dev nlohmann-json3-dev libtomlplusplus-dev libqpdf-dev
    libzip-dev libpugixml-dev zlib1g-dev libsimdjson-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fontconfig fonts-wqy-microhei
    locales gettext
    xvfb xauth
)
# What the tests of the roll-up need on top: a real browser for its HTML page,
# and Ansible with SSH hosts on this machine for the fleet role.
QUORVALE_ROLLUP_TEST_PACKAGES=(chromium ansible openssh-server openssh-client)
# What the gates of scripts/test need on top: the format check, clang-query
# for the check of path conversions, and clang with its libFuzzer runtime
# for the fuzz targets.
QUORVALE_CHECK_PACKAGES=(clang-format clang-tools clang libclang-rt-dev)
# What the Windows build needs on top: the cross compiler, wine to run the
# tests, NSIS for the installer, Qt's host tools for the cross-built Qt, and
# what the Windows window tests and the README's picture of them use.
QUORVALE_WINDOWS_PACKAGES=(
    g++-mingw-w64-x86-64-posix wine wine64 fonts-wine locales nsis zip unzip
    qt6-base-dev-tools xdotool xvfb xauth
)
# What making the fixture documents needs (tests/fixtures/make_documents.py:
# fontTools for the font programs, qpdf's tool for the encrypted PDFs; and
# tests/fontfiles/fixtures/make_type1_fonts.py: fontTools' Type 1
# encryption); the documents and fonts are committed, so building and
# testing need neither.
QUORVALE_FIXTURE_PACKAGES=(python3-fonttools qpdf)
# What scripts/bench-documents compares against: poppler's pdffonts, with
# the CMaps it needs to list fonts named in GBK.
QUORVALE_BENCH_PACKAGES=(poppler-utils poppler-data)
# What a desktop user needs on top: opening web links.
QUORVALE_RUN_PACKAGES=(xdg-utils)
# A Song (Ming) face to stand in for the window's 宋体, which Linux lacks: the
# window is designed for one, and this one's line fits its 12-pixel rows.
# Tests do without it: they bring their own fonts.
QUORVALE_WINDOW_FONT_PACKAGES=(fonts-arphic-uming)
# What making the Debian package needs on top: dpkg-shlibdeps finds the
# libraries the programs link, with file telling CPack which files are programs.
QUORVALE_PACKAGE_PACKAGES=(dpkg-dev file)
# What the install test needs on top, to check the package and what it installs.
QUORVALE_INSTALL_TEST_PACKAGES=(lintian appstream desktop-file-utils man-db groff-base)

quorvale_say() { printf 'quorvale: %s\n' "$*" >&2; }

quorvale_missing_packages() {
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$' ||
            printf '%s\n' "$package"
    done
}

quorvale_install_packages() {
    local missing
    mapfile -t missing < <(quorvale_missing_packages "$@")
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            quorvale_say "these Debian packages are missing: ${missing[*]}"
            quorvale_say "run this as root, or install sudo, or install them with: apt-get install ${missing[*]}"
            return 1
        fi
    fi
    quorvale_say "installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq &&
        "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# quorvale_build PRESET [-DNAME=VALUE ...] [cmake --build options, such as --target NAME]
# Configures the preset the first time, and again when one of the settings
# given differs from the one it was configured with.
quorvale_build() {
    local preset=$1 argument
    shift
    local settings=() build_options=() configure=false
    for argument in "$@"; do
        case $argument in
        -D*) settings+=("$argument") ;;
        *) build_options+=("$argument") ;;
        esac
    done
    [ -f "build/$preset/build.ninja" ] || configure=true
    for argument in "${settings[@]}"; do
        argument=${argument#-D}
        grep -q "^${argument%%=*}:[A-Z]*=${argument#*=}\$" "build/$preset/CMakeCache.txt" 2>/dev/null ||
            configure=true
    done
    if $configure; then
        cmake --preset "$preset" "${settings[@]}" >/dev/null || return 1
    fi
    cmake --build --preset "$preset" "${build_options[@]}"
}

# Where the libraries built for Windows are kept between builds.
quorvale_mingw_cache() {
    printf '%s\n' "${QUORVALE_MINGW_CACHE:-$HOME/.cache/quorvale/mingw}"
}

# quorvale_recipe_digest FILE... -- SOURCE... -- PACKAGE...
# Prints a digest of what makes a cache: the files' contents, the newest
# version of each Debian source package the archive's index offers, and the
# installed version of each Debian package. A cache whose recorded digest
# differs was made by another recipe and is built again from nothing.
quorvale_recipe_digest() {
    local part=files item
    {
        for item in "$@"; do
            if [ "$item" = -- ]; then
                [ $part = files ] && part=sources || part=packages
                continue
            fi
            case $part in
            files) printf 'file %s\n' "${item##*/}" && sha256sum <"$item" ;;
            sources) printf 'source %s %s\n' "$item" "$(apt-cache showsrc "$item" 2>/dev/null |
                sed -n 's/^Version: //p' | sort -rVu | head -n 1)" ;;
            packages) printf 'package %s %s\n' "$item" "$(dpkg-query -W -f='${Version}' "$item" 2>/dev/null)" ;;
            esac
        done
    } | sha256sum | cut -d' ' -f1
}

# The recipe of Qt for Windows (scripts/windows-qt): the script, the
# toolchain file, Debian's qt6-base source, the cross compiler, and the
# host tools the cross-built Qt runs at build time.
quorvale_windows_qt_recipe() {
    quorvale_recipe_digest scripts/windows-qt cmake/toolchains/mingw-w64-x86_64.cmake -- \
        qt6-base -- g++-mingw-w64-x86-64-posix qt6-base-dev-tools
}

# True when Qt for Windows is in the cache and was made by today's recipe;
# otherwise says in one line what is wrong (when asked to, with -v).
quorvale_windows_qt_ready() {
    local recorded=$(quorvale_mingw_cache)/qt6/.recipe
    if [ ! -f "$recorded" ]; then
        [ "${1:-}" = -v ] && quorvale_say "Qt for Windows is not built (scripts/windows-qt)"
        return 1
    fi
    if [ "$(cat "$recorded")" != "$(quorvale_windows_qt_recipe)" ]; then
        [ "${1:-}" = -v ] &&
            quorvale_say "Qt for Windows was built by another recipe: scripts/windows-qt builds it again"
        return 1
    fi
}

# Fails, naming both archives, when a symbol of zlib or libjpeg is defined
# by another static library of the folder too: a library that compiled in a
# copy of its own would meet the real one in the link. (.refptr. symbols
# are the references mingw's compiler makes in every object that uses an
# outside variable, not definitions of it.)
quorvale_check_single_copies() {
    local lib=$1 owner archive symbol clashes=()
    for owner in libz.a libjpeg.a; do
        [ -f "$lib/$owner" ] || continue
        local -A wanted=()
        while read -r symbol; do
            wanted[$symbol]=1
        done < <(x86_64-w64-mingw32-nm -g --defined-only "$lib/$owner" 2>/dev/null |
            awk 'NF == 3 && $2 ~ /[TDBR]/ && $3 !~ /^\.refptr\./ { print $3 }')
        for archive in "$lib"/*.a; do
            [ "${archive##*/}" = "$owner" ] && continue
            while read -r symbol; do
                [ -n "${wanted[$symbol]:-}" ] && clashes+=("${archive##*/} defines $symbol of $owner")
            done < <(x86_64-w64-mingw32-nm -g --defined-only "$archive" 2>/dev/null |
                awk 'NF == 3 && $2 ~ /[TDBR]/ && $3 !~ /^\.refptr\./ { print $3 }' | sort -u)
        done
        unset wanted
    done
    if [ ${#clashes[@]} -gt 0 ]; then
        quorvale_say "a library carries its own copy of another:"
        printf '  %s\n' "${clashes[@]}" | sort -u | head -n 20 >&2
        return 1
    fi
}

# quorvale_add_apt_sources FILE SED_EXPRESSION
# Writes FILE in apt's sources folder as a copy of the machine's Debian
# sources edited by SED_EXPRESSION, once, and reads the new lists.
quorvale_add_apt_sources() {
    local list=$1 edit=$2
    [ -f "$list" ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    sed "$edit" /etc/apt/sources.list.d/debian.sources | "${sudo[@]}" tee "$list" >/dev/null
    "${sudo[@]}" apt-get update -qq
}

# Lets apt-get source fetch Debian's source packages from the same archive
# the machine installs from (needed to build Windows dependencies).
quorvale_enable_deb_src() {
    quorvale_add_apt_sources /etc/apt/sources.list.d/quorvale-src.sources \
        's/^Types: deb$/Types: deb-src/'
}

# Lets apt install from Debian's contrib and non-free areas of the same
# archive (the corpus check installs a few font packages from there).
quorvale_enable_contrib_non_free() {
    quorvale_add_apt_sources /etc/apt/sources.list.d/quorvale-contrib-non-free.sources \
        's/^Components: main$/Components: contrib non-free/'
}

# Fails, naming the files, when a C++ file differs from what clang-format
# makes of it under the project's .clang-format.
quorvale_check_format() {
    local files
    if [ -d .git ] || [ -f .git ]; then
        mapfile -t files < <(git ls-files '*.cpp' '*.h')
    else
        mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
    fi
    if ! clang-format --dry-run --Werror "${files[@]}" 2>/dev/null; then
        quorvale_say "these files are not formatted; run clang-format -i on them:"
        clang-format --dry-run "${files[@]}" 2>&1 | sed -n 's/^\(.*\):[0-9]*:[0-9]*: .*/  \1/p' | sort -u >&2
        return 1
    fi
}

# The arguments that let clang read a file of the Windows build: the mingw
# target, and the cross compiler's own C++ headers in place of the host's.
quorvale_mingw_clang_arguments() {
    local folder
    printf '%s\n' --target=x86_64-w64-mingw32 -std=c++20 -nostdinc++ "-I$PWD"
    while read -r folder; do
        printf '%s\n' -isystem "$folder"
    done < <(x86_64-w64-mingw32-g++-posix -xc++ -E -v /dev/null 2>&1 | sed -n 's|^ \(/.*/include/c++.*\)$|\1|p')
}

# quorvale_path_conversions_in FILE... -- CLANG-QUERY-ARGUMENTS...
# Prints "file:line: kind" for each conversion scripts/lib/path_conversions.query
# finds in the files and the project headers they include, each once, with
# the file's path from the top of the project; fails, naming the file, when
# clang cannot read one.
quorvale_path_conversions_in() {
    local files=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        files+=("$1")
        shift
    done
    shift
    command -v clang-query >/dev/null || {
        quorvale_say "clang-query is missing (Debian package clang-tools)"
        return 1
    }
    # A file to a process, as many at once as there are processors: each
    # takes about a second, most of it reading the standard headers.
    local found
    found=$(printf '%s\0' "${files[@]}" |
        xargs -0 -P "$(nproc)" -I '{}' scripts/lib/path-conversions-of '{}' "$@") || {
        quorvale_say "the path conversions of the files above are unchecked"
        return 1
    }
    [ -z "$found" ] || sed "s|^$PWD/||" <<<"$found" | sort -u -t: -k1,1 -k2,2n
}

# quorvale_check_path_conversions posix|windows
# Fails, naming each place as file:line, when shared code turns narrow text
# into a path or a path into narrow text through the standard library, or
# takes an error's text from it (scripts/lib/path_conversions.query): on
# Windows narrow text is the ANSI code page, not the UTF-8 the program
# speaks, and base/utf8_path.h and base/os_error.h are the one place for
# these. Tests and the POSIX files (*_posix.cpp) may. posix checks every
# file of the dev build (run it after that build: it reads
# build/dev/compile_commands.json); windows the files only the Windows
# build compiles, under mingw's headers. The check first proves itself on
# tests/gates/path_conversions_cases.cpp.
quorvale_check_path_conversions() {
    local system=$1 cases=tests/gates/path_conversions_cases.cpp arguments=() files=()
    local expected found places
    if [ "$system" = windows ]; then
        mapfile -t arguments < <(quorvale_mingw_clang_arguments)
        arguments=(-- "${arguments[@]}")
        expected=$(grep -n '// flagged$' "$cases" | cut -d: -f1)
    else
        arguments=(-- -std=c++20 "-I$PWD")
        expected=$(grep -n '// flagged' "$cases" | cut -d: -f1)
    fi
    found=$(quorvale_path_conversions_in "$cases" -- "${arguments[@]}") || return 1
    found=$(cut -d: -f2 <<<"$found")
    if [ "$(sort -n <<<"$expected")" != "$(sort -nu <<<"$found")" ]; then
        quorvale_say "the check of path conversions does not find what $cases marks ($system headers):"
        diff <(sort -n <<<"$expected") <(sort -nu <<<"$found") | sed -n 's/^</  missed line/p; s/^>/  wrongly flagged line/p' >&2
        return 1
    fi
    local compiled
    compiled=$(sed -n 's|^ *"file": "\(.*\)",\{0,1\}$|\1|p' build/dev/compile_commands.json | sed "s|^$PWD/||")
    if [ "$system" = windows ]; then
        # What the dev build leaves out, less the fuzz targets (never built
        # for Windows) and the tests.
        local sources
        if [ -d .git ] || [ -f .git ]; then
            sources=$(git ls-files '*.cpp')
        else
            sources=$(find . -path ./build -prune -o -name '*.cpp' -print | sed 's|^\./||')
        fi
        mapfile -t files < <(grep -v '^tests/\|^cli/fuzz/\|_posix\.cpp$' <<<"$sources" |
            grep -vxF -f <(printf '%s\n' "$compiled"))
    else
        mapfile -t files < <(grep -v '^/\|^build/\|^tests/\|_posix\.cpp$' <<<"$compiled")
        arguments=(-p build/dev --extra-arg=-Wno-unknown-warning-option)
    fi
    places=$(quorvale_path_conversions_in "${files[@]}" -- "${arguments[@]}") || return 1
    places=$(grep -v '^/\|^build/\|^tests/\|^[^:]*_posix\.cpp:' <<<"$places" || true)
    if [ -n "$places" ]; then
        quorvale_say "shared code converts between paths and narrow text, opens a file by a narrow name, or takes an error's text, through the standard library"
        quorvale_say "(use pathFromUtf8 and utf8FromPath of base/utf8_path.h, errorText of base/os_error.h):"
        sed 's/^/  /; s/ path-from-narrow-text$/ a path made from narrow text/; s/ narrow-text-from-path$/ a path turned into narrow text/; s/ error-text-from-library$/ an error'"'"'s text from the standard library/; s/ file-opened-by-narrow-name$/ a file opened by a name in narrow text/' <<<"$places" >&2
        return 1
    fi
}

# Files that look like sources by name or first line but are not: fuzz
# seeds, expected outputs and fixture fonts are data kept as they are, and
# build/ holds only what the build generates.
QUORVALE_SPDX_EXCEPTIONS=(
    'build/*'
    'tests/fuzz/corpus/*'
    'tests/cli/golden/*'
    'tests/cli/fixtures/fonts/*'
    'tests/fixtures/fonts/*'
    'tests/fixtures/late/*'
    'tests/fixtures/window/*'
)

# True when FILE is a C++, CMake, shell or Python source: by its name, or,
# for a script without an extension, by the interpreter on its #! line.
quorvale_is_source() {
    local file=$1 first
    case ${file##*/} in
    *.cpp | *.cc | *.h | *.hpp | CMakeLists.txt | *.cmake | *.sh | *.py) return 0 ;;
    *.*) return 1 ;;
    esac
    IFS= read -r first <"$file" 2>/dev/null || return 1
    [[ $first =~ ^\#!.*(/|[[:space:]])(ba)?sh([[:space:]]|$) || $first =~ ^\#!.*python ]]
}

quorvale_has_spdx_line() {
    local line count=0
    while ((count++ < 5)) && IFS= read -r line; do
        [[ $line == *'SPDX-License-Identifier: MIT'* ]] && return 0
    done <"$1"
    return 1
}

# Fails, naming the files, when a source lacks the line
# "SPDX-License-Identifier: MIT" in its first five lines (after a #! line
# and a coding line, say). Every source states the licence it is under.
quorvale_check_spdx() {
    local file exception missing=()
    local files
    if [ -d .git ] || [ -f .git ]; then
        mapfile -t files < <(git ls-files)
    else
        mapfile -t files < <(find . -path ./build -prune -o -type f -print | sed 's|^\./||')
    fi
    for file in "${files[@]}"; do
        [ -f "$file" ] && quorvale_is_source "$file" || continue
        for exception in "${QUORVALE_SPDX_EXCEPTIONS[@]}"; do
            # shellcheck disable=SC2053 # the exception is a pattern
            [[ $file == $exception ]] && continue 2
        done
        quorvale_has_spdx_line "$file" || missing+=("$file")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        quorvale_say "these sources lack the line SPDX-License-Identifier: MIT near the top:"
        printf '  %s\n' "${missing[@]}" >&2
        return 1
    fi
}

# Refuses an #include that points outward, or Qt below the window, by the
# layer table of CONTRIBUTING.md; first checks that it refuses exactly the
# lines its small bad case marks.
quorvale_check_layers() {
    python3 scripts/lib/check_layers.py --self-check tests/gates/layer_cases || {
        quorvale_say "the layer check no longer refuses what tests/gates/layer_cases marks"
        return 1
    }
    python3 scripts/lib/check_layers.py . || {
        quorvale_say "these includes point against the layer table of CONTRIBUTING.md"
        return 1
    }
}

# Runs each fuzz target the fuzz build lists (fuzzers.txt: a name, then its
# seed folders) for the given seconds. New inputs go to a scratch corpus,
# never into the committed seeds; a crash fails the run and leaves its input
# in the build folder.
quorvale_run_fuzzers() {
    local build=$1 seconds=$2 name seeds
    while read -r name seeds; do
        [ -n "$name" ] || continue
        local corpus="$build/corpus/$name"
        mkdir -p "$corpus"
        quorvale_say "fuzzing $name for $seconds s"
        # shellcheck disable=SC2086 # the seed folders are separate words
        "$build/bin/$name" -max_total_time="$seconds" -max_len=131072 -print_final_stats=1 \
            -artifact_prefix="$build/" "$corpus" $seeds 2>"$build/$name.log" || {
            tail -n 40 "$build/$name.log" >&2
            quorvale_say "$name failed; the input is in $build/"
            return 1
        }
    done <"$build/fuzzers.txt"
}
