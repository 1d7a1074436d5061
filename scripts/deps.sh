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

LINUX_BUILD_PACKAGES="cmake ninja-build g++ libgtest-dev binutils"
# Cross compilers with the posix threading model (the device library stand-in runs threads),
# GoogleTest's sources for the cross builds, and Wine for 64- and 32-bit programs.
WINDOWS_BUILD_PACKAGES="cmake ninja-build g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix googletest
  wine wine64 wine32:i386"
