# shellcheck shell=bash
# Installs Debian packages for the scripts that source this file, through
# apt-get, as root or with sudo. Sourced, not run.

# Runs the command as root: directly when this is root, through sudo otherwise.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    sudo "$@"
  fi
}

# install_packages [APT-GET-FLAG...] PACKAGE...
# Installs the packages without questions; arguments that start with '-' go
# to apt-get install as flags. Nothing happens when no package is named. The
# package lists are refreshed before the first install of a script's run.
install_packages() {
  local flags=() packages=() arg
  for arg in "$@"; do
    case "$arg" in
      -*) flags+=("$arg") ;;
      *) packages+=("$arg") ;;
    esac
  done
  [ ${#packages[@]} -gt 0 ] || return 0
  echo "installing: ${packages[*]}"
  if [ -z "${lists_updated:-}" ]; then
    as_root apt-get update
    lists_updated=1
  fi
  # Through env, so that the setting reaches apt-get under sudo too.
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "${flags[@]}" "${packages[@]}"
}
