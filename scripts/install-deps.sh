#!/usr/bin/env bash
# Installs the Debian packages that building and testing the host needs; the one list of them.
# Installs only what is missing, so a prepared machine is left alone (and needs no network).
set -euo pipefail

packages=(
  build-essential
  cmake
  ninja-build
  pkg-config
  nlohmann-json3-dev
  libglm-dev
  libcurl4-openssl-dev
  libssl-dev
  ca-certificates
  curl
  openssl
  nginx-light
  googletest
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  clang-format-14
  clang-16
  libc++-16-dev
  libc++abi-16-dev
)

missing=()
for package in "${packages[@]}"; do
  # A package removed but not purged is still known to dpkg: only "installed" counts.
  if ! dpkg -s "$package" 2>/dev/null | grep -q '^Status: install ok installed'; then
    missing+=("$package")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
# Through env, because sudo does not pass the caller's environment on.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
