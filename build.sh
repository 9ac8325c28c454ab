#!/usr/bin/env bash
# The one entry point: installs what is missing, configures, builds, and runs tests or the sample session.
#   ./build.sh build | test | run        (PRESET=<name> picks a preset; CI=true uses asan)
set -euo pipefail
cd "$(dirname "$0")"

# Debian packages the build, the tests and the sample session need. The one list.
PACKAGES=(
  g++ cmake ninja-build ccache pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev
  openssl libssl-dev
  libcurl4-openssl-dev
  libsodium-dev
  qt6-base-dev
  openjdk-17-jdk-headless
  iso-codes
  libalgorithm-checkdigits-perl
  zint zxing-cpp-tools
  poppler-utils fonts-liberation2
  netcat-openbsd
)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || printf '%s\n' "$p"
  done
}

install_missing() {
  local missing
  mapfile -t missing < <(missing_packages "$@")
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

command=${1:-build}
if [ -n "${PRESET:-}" ]; then preset=$PRESET
elif [ "${CI:-}" = "true" ]; then preset=asan
else preset=default
fi

packages=("${PACKAGES[@]}")
[ "$preset" = fuzz ] && packages+=("${FUZZ_PACKAGES[@]}")
install_missing "${packages[@]}"

jobs=$(nproc)
configure_and_build() {
  # Configure every time: component directories join the build as they appear.
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
}

case "$command" in
  build)
    configure_and_build
    ;;
  test)
    configure_and_build
    ctest --test-dir "build/$preset" --output-on-failure -j "$jobs" --timeout 300
    ;;
  run)
    configure_and_build
    BIN_DIR="$PWD/build/$preset/bin" SAMPLES_DIR="$PWD/samples" ./samples/session.sh
    ;;
  *)
    echo "usage: $0 build|test|run" >&2
    exit 2
    ;;
esac
