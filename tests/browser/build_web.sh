#!/usr/bin/env bash
# Brings the browser build (preset web, build/web) and the tests' Node packages up to date, so
# the browser tests always run against the code of this tree.
set -euo pipefail
cd "$(dirname "$0")/../.."
tests/browser/setup.sh
[ -f build/web/CMakeCache.txt ] || cmake --preset web >/dev/null
cmake --build --preset web -j "${MAASTO_WEB_JOBS:-6}"
