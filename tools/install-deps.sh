#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, when any is missing.
set -euo pipefail
pkgs=(cmake g++ make pkg-config
      libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
      libpugixml-dev nlohmann-json3-dev libssl-dev libsqlite3-dev libcurl4-openssl-dev libfmt-dev
      libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
      libgtest-dev libgmock-dev libbenchmark-dev
      postgresql libpq-dev libcpp-httplib-dev
      fonts-dejavu-core fonts-noto-cjk)
if [ "${1:-}" = "--test" ]; then pkgs+=(xvfb xauth); fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
