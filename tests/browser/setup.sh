#!/usr/bin/env bash
# Installs the browser tests' Node packages from the committed lock file, when they are not
# there yet or the lock file has changed since.
set -euo pipefail
cd "$(dirname "$0")"
if ! cmp -s package-lock.json node_modules/.maasto-lock 2>/dev/null; then
  npm ci --no-audit --no-fund --loglevel=error >&2
  cp package-lock.json node_modules/.maasto-lock
fi
