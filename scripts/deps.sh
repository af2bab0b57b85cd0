#!/usr/bin/env bash
# Installs the Debian packages the project needs that are missing, and says which.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config make
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libglm-dev libstb-dev
  libglfw3-dev libgles-dev libegl-dev libgl1-mesa-dri libopenal-dev libpng-dev
  libdbus-1-dev libxss-dev xvfb xauth xdotool
  fonts-wqy-microhei python3-fonttools
  libutfcpp-dev
  emscripten binaryen chromium firefox-esr nodejs
  clang-14 libclang-rt-14-dev
)
# The browser tests' npm client: Debian's npm package unless a node install brought its own.
command -v npm >/dev/null 2>&1 || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "deps: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "deps: done"
