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
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing >/dev/null
}

LINUX_BUILD_PACKAGES="cmake ninja-build g++ libgtest-dev binutils"
