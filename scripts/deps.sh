#!/usr/bin/env bash
# Installs the Debian packages a group of tests needs: as root through apt-get, otherwise it prints
# the exact apt-get line. Usage: deps.sh GROUP...; exit 0 when every package of the groups is there.
set -u

packages_of() {
    case "$1" in
        native) echo "cmake ninja-build g++ make libgtest-dev libgmock-dev libbenchmark-dev clang-format libassimp-dev libpng-dev libsquish-dev" ;;
        windows) echo "g++-mingw-w64-i686-posix binutils-mingw-w64-i686 wine wine32:i386 xvfb xauth python3-pefile" ;;
        sanitize) echo "clang-14 libclang-rt-14-dev llvm-14 valgrind" ;;
        # The converter's block encoder is libsquish's (also in native: the converter builds there, and a
        # machine without node must still build it). The glTF validator runs on Node.js; a
        # machine that has node and npm from elsewhere needs neither package (Debian's npm cannot
        # be installed beside another vendor's nodejs).
        converter)
            echo "libsquish-dev"
            command -v node >/dev/null && command -v npm >/dev/null || echo "nodejs npm"
            ;;
        bench) echo "libbenchmark-dev libassimp-dev libsquish-dev" ;;
        *) echo "deps.sh: unknown group $1" >&2; return 1 ;;
    esac
}

missing=()
need_i386=0
for group in "$@"; do
    for pkg in $(packages_of "$group"); do
        # Groups share packages; each missing one is installed once.
        case " ${missing[*]} " in *" $pkg "*) continue ;; esac
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
            case "$pkg" in *:i386) need_i386=1 ;; esac
        fi
    done
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    line="apt-get install -y ${missing[*]}"
    [ $need_i386 -eq 1 ] && line="dpkg --add-architecture i386 && apt-get update && $line"
    echo "deps.sh: missing packages for '$*'; as root run: $line" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if [ $need_i386 -eq 1 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
fi
echo "deps.sh: installing ${missing[*]}"
apt-get update -qq >/dev/null && apt-get install -y -qq "${missing[@]}" >/dev/null
