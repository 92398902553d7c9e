# Installs the Debian packages the project builds and runs with, only those missing.
# Sourced by ./play, ./check and ./bench.
windloft_install_deps() {
  local pkgs="cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    libbox2d-dev nlohmann-json3-dev fonts-wqy-microhei libfontconfig-dev python3-fonttools $*"
  local missing=()
  for p in $pkgs; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  # Another install holding the package lock (a second ./check, an unattended
  # upgrade) is waited for, up to ten minutes, instead of failing at once.
  local wait=(-o DPkg::Lock::Timeout=600)
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get "${wait[@]}" update -q >/dev/null || true
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get "${wait[@]}" install -y -q --no-install-recommends "${missing[@]}" >&2
}
