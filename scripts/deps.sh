# shellcheck shell=sh disable=SC2034  # sourced: the package lists are read by the scripts that source it
# Installs the Debian packages a step needs, only those that are missing. Sourced by the
# other scripts: `need_packages cmake ninja-build ...`.
need_packages() {
  missing=""
  for package in "$@"; do
    dpkg -s "$package" >/dev/null 2>&1 || missing="$missing $package"
  done
  [ -z "$missing" ] && return 0
  echo "installing:$missing"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  # 32-bit Wine is an i386 package: the architecture must be known before the index is read.
  case " $missing " in
    *:i386\ *)
      dpkg --print-foreign-architectures | grep -qx i386 || $SUDO dpkg --add-architecture i386 ;;
  esac
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing >/dev/null
}

# libstb-dev: the header-only PNG writer and reader of the host's screenshots and their test,
# and of the help patches' pictures. libtinyxml2-dev and nlohmann-json3-dev: the reference
# pages' XML and the help patches' JSON, written and read back by kelvane-docs.
# fonts-liberation: Liberation Sans, with the advance widths of the host's patcher font, to
# measure and draw the help patches' text. The shell scripts are checked with shellcheck.
LINUX_BUILD_PACKAGES="cmake ninja-build g++ libgtest-dev binutils libstb-dev libtinyxml2-dev nlohmann-json3-dev shellcheck
  fonts-liberation"
# Google Benchmark, for the bench preset.
BENCH_PACKAGES="libbenchmark-dev"
# clang with its libFuzzer and sanitizer runtimes, for the fuzz preset.
FUZZ_PACKAGES="clang libclang-rt-14-dev"
# Pure Data from Debian: m_pd.h to build the externals for it, and pd to run their tests in.
PD_PACKAGES="puredata-dev puredata-core"
# Cross compilers with the posix threading model (the device library stand-in runs threads),
# GoogleTest's sources and the PNG headers for the cross builds, and Wine for 64- and 32-bit
# programs.
WINDOWS_BUILD_PACKAGES="cmake ninja-build g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix googletest libstb-dev
  wine wine64 wine32:i386"

# Some kernels run no 32-bit x86 programs, and 32-bit Wine is one. There the programs run under
# Debian's user-mode emulator, registered with the kernel as their interpreter (root only).
# Nothing changes where the kernel runs them. The emulator must be version 8 or later: older
# ones find free address space page by page, which 32-bit Wine's start-up asks for tens of
# thousands of times (a minute per program instead of half a second). Debian 12 has it in its
# backports; later releases in main.
QEMU_BACKPORTS_LIST=/etc/apt/sources.list.d/kelvane-bookworm-backports.list
need_32bit_programs() {
  binfmt=/proc/sys/fs/binfmt_misc
  emulator=/usr/bin/qemu-i386
  if [ ! -e $binfmt/qemu-i386 ] && /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  if ! "$emulator" --version 2>/dev/null | grep -Eq 'version ([89]|[1-9][0-9])\.'; then
    release=""
    if [ "$(. /etc/os-release && echo "$VERSION_CODENAME")" = bookworm ]; then
      echo "deb http://deb.debian.org/debian bookworm-backports main" | $SUDO tee $QEMU_BACKPORTS_LIST >/dev/null
      release="-t bookworm-backports"
    fi
    echo "installing: qemu-user $release"
    $SUDO apt-get update -qq
    # The emulator alone: its binfmt package registers through services a container lacks.
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $release qemu-user >/dev/null ||
      return 1
  fi
  [ -e $binfmt/register ] || $SUDO mount -t binfmt_misc binfmt_misc $binfmt || return 1
  if [ -e $binfmt/qemu-i386 ] && ! grep -qx "interpreter $emulator" $binfmt/qemu-i386; then
    echo -1 | $SUDO tee $binfmt/qemu-i386 >/dev/null || return 1  # an older emulator's
  fi
  if [ ! -e $binfmt/qemu-i386 ]; then
    echo "running 32-bit programs under $emulator"
    printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$emulator"':F' |
      $SUDO tee $binfmt/register >/dev/null || return 1
  fi
  /lib/ld-linux.so.2 --version >/dev/null 2>&1
}
