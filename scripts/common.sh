# What ./run, ./test and ./bench share. They source it from the project's root.

say() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }

# Installs what packages.txt lists and this machine lacks.
install_packages() {
    if ! command -v dpkg-query >/dev/null; then
        say "This is not Debian: make sure that you have what packages.txt lists"
        return
    fi
    local package missing=() as_root=()
    for package in $(grep -v '^#' packages.txt); do
        [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    say "Installing ${missing[*]}"
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    install_packages
    say "Building ($preset); the first time takes several minutes"
    # What it prints is the preset's settings; warnings and errors still come on stderr.
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" --log-level=WARNING >/dev/null
    cmake --build --preset "$preset" --parallel "${JOBS:-$(nproc)}" ${1:+--target "$@"}
}
