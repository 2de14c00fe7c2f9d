# SPDX-License-Identifier: MIT
# Shared by scripts/run and scripts/test: installs the Debian packages the
# project needs (only those missing) and configures and builds a preset.
# Sourced, not run.

# What building and testing need.
QUORVALE_BUILD_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libfontconfig-dev libfreetype-dev libxcb1-dev
    libcli11-dev nlohmann-json3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fontconfig fonts-wqy-microhei
    locales
    xvfb xauth
)
# What the gates of scripts/test need on top: the format check, and clang
# with its libFuzzer runtime for the fuzz targets.
QUORVALE_CHECK_PACKAGES=(clang-format clang libclang-rt-dev)
# What the Windows build needs on top: the cross compiler, wine to run the
# tests, NSIS for the installer, Qt's host tools for the cross-built Qt, and
# what the Windows window tests and the README's picture of them use.
QUORVALE_WINDOWS_PACKAGES=(
    g++-mingw-w64-x86-64-posix wine wine64 fonts-wine locales nsis zip unzip
    qt6-base-dev-tools xdotool xvfb xauth
)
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

# Lets apt-get source fetch Debian's source packages from the same archive
# the machine installs from (needed to build Windows dependencies).
quorvale_enable_deb_src() {
    local list=/etc/apt/sources.list.d/quorvale-src.sources
    [ -f "$list" ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        "${sudo[@]}" tee "$list" >/dev/null
    "${sudo[@]}" apt-get update -qq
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
