#!/usr/bin/env bash
# install-deps.sh [group...]: the one list of the Debian packages that the project needs. Without a
# group it installs what building and running the app takes. Only what is missing is installed, so
# a prepared machine is left alone (and needs no network).
set -euo pipefail

app="build-essential cmake ninja-build pkg-config nlohmann-json3-dev libglm-dev
     libcurl4-openssl-dev libssl-dev ca-certificates
     libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libpng-dev"
declare -A groups=(
  [test]="libgtest-dev libgmock-dev libbenchmark-dev nginx-light openssl curl"
  [format]="clang-format-14"
  [libcxx]="clang-16 libc++-16-dev libc++abi-16-dev"
  # llvm-16 holds the symbolizer, which puts names into the sanitizers' reports.
  [clang-sanitizers]="clang-16 libclang-rt-16-dev llvm-16"
)

packages=$app
for group in "$@"; do
  packages+=" ${groups[$group]:?is not a group of packages}"
done

missing=()
for package in $packages; do
  # A package removed but not purged is still known to dpkg: only "installed" counts.
  if [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" != installed ]; then
    missing+=("$package")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

echo "Installing ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
# Through env, because sudo does not pass the caller's environment on.
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -qq)
"${apt[@]}" update
"${apt[@]}" install -y --no-install-recommends "${missing[@]}" >/dev/null
