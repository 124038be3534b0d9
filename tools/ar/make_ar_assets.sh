#!/usr/bin/env bash
# Builds tools/ar/make_ar_assets.cpp against the dataset writer and runs it
# from the repository root (see the tool for what it writes).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
c++ -std=c++20 -O2 -I"$root/src" -isystem /usr/include/opencv4 \
  "$root/tools/ar/make_ar_assets.cpp" "$root/src/platform/ar/ArDataset.cpp" \
  "$root/src/platform/io/FileSystem.cpp" \
  -lopencv_imgcodecs -lopencv_calib3d -lopencv_imgproc -lopencv_core -o "$build/make_ar_assets"
"$build/make_ar_assets" "$root"
