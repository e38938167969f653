#!/usr/bin/env bash
# Builds the domain (zavo_store) and its tests (test_store) for arm64 with Debian's cross
# compiler and runs them under qemu-aarch64: the store on a target whose long double is not the
# x87's, without SSE2, through the plain forms of the number core and the byte scans. Installs
# what is missing with apt-get (the arm64 libraries through Debian's multiarch).
set -euo pipefail
cd "$(dirname "$0")/.."

faltam=()
for p in g++-aarch64-linux-gnu qemu-user libc6:arm64 libicu-dev:arm64 libgtest-dev:arm64; do
  dpkg -s "$p" >/dev/null 2>&1 || faltam+=("$p")
done
if ((${#faltam[@]})); then
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    dpkg --add-architecture arm64
  fi
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${faltam[@]}"
fi

cmake --preset arm64 >/dev/null
cmake --build --preset arm64
ctest --preset arm64 "$@"
