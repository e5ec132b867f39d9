# shellcheck shell=bash
# Shared by scripts/play, scripts/test, scripts/tidy and .ci/run (sourced, not run): the project's root, the
# number of build jobs and the installation of the packages in scripts/packages.txt.

vexo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

vexo_say() { printf '\n==> %s\n' "$*"; }
vexo_fail() {
    printf 'error: %s\n' "$*" >&2
    exit 1
}

# Build and test jobs: every core, unless VEXO_JOBS says otherwise.
vexo_jobs() {
    local jobs="${VEXO_JOBS:-$(nproc)}"
    [[ "$jobs" =~ ^[1-9][0-9]*$ ]] || vexo_fail "VEXO_JOBS must be a positive whole number, not '$jobs'"
    echo "$jobs"
}

# Installs the packages of the groups of scripts/packages.txt named as arguments (play, test, tidy) that
# are missing, through sudo when not root.
vexo_install_packages() {
    if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
        vexo_fail "this needs Debian 12 (apt-get and dpkg-query); install the packages of scripts/packages.txt by hand"
    fi
    local groups=" $* " wanted=() missing=() package
    mapfile -t wanted < <(sed -e 's/#.*//' "$vexo_root/scripts/packages.txt" |
        awk -v groups="$groups" '/^\[[a-z]+\]/ { group = substr($1, 2, length($1) - 2); next }
                                 NF && index(groups, " " group " ") { print $1 }')
    ((${#wanted[@]} > 0)) || vexo_fail "scripts/packages.txt has no packages for: $*"
    for package in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -qx 'install ok installed' ||
            missing+=("$package")
    done
    if ((${#missing[@]} == 0)); then
        echo "All ${#wanted[@]} packages for $* are installed."
        return 0
    fi
    local as_root=()
    if ((EUID != 0)); then
        command -v sudo >/dev/null || vexo_fail "not root and no sudo: install as root: ${missing[*]}"
        as_root=(sudo)
    fi
    vexo_say "Installing ${#missing[@]} missing package(s)${as_root:+ with sudo}: ${missing[*]}"
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}" </dev/null
}
