# shellcheck shell=bash
# Shared by the scripts. Sourcing it moves to the root of the source tree.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

fail() {
    echo "${0##*/}: $*" >&2
    exit 1
}

as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

# install_packages <list>...: installs whatever is missing of packages/runtime.txt and each packages/<list>.txt.
install_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian: install the equivalents of the packages in packages/ yourself." >&2
        return
    fi
    local list package missing=()
    for list in runtime "$@"; do
        while read -r package; do
            [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] ||
                missing+=("$package")
        done < <(grep -v '^#' "packages/$list.txt")
    done
    ((${#missing[@]})) || return 0
    echo "Installing ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -qq --no-install-recommends "${missing[@]}"
}

build_folder() {
    if [[ $1 == release ]]; then echo build; else echo "build/$1"; fi
}

# configure <preset> [<cmake argument>...]
configure() {
    local output
    output=$(cmake --preset "$@" 2>&1) || fail "$output"
}

# build <preset> [<target>...]
build() {
    cmake --build "$(build_folder "$1")" ${2:+--target} "${@:2}"
}
