#!/usr/bin/env bash
# Brings the browser build (preset web, build/web), the desktop pieces scripts/run-web serves
# with it (the ground textures, the sample maker's server) and the tests' Node packages up to
# date, so the browser tests always run against the code of this tree.
set -euo pipefail
cd "$(dirname "$0")/../.."
tests/browser/setup.sh
jobs="${MAASTO_WEB_JOBS:-6}"
[ -f build/release/CMakeCache.txt ] || cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target web_textures maasto-status-server
[ -f build/web/CMakeCache.txt ] || cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
