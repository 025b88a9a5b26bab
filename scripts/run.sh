#!/usr/bin/env bash
# Installs what is missing, builds the drill and starts it on the bundled question set.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target kvt23
# The default question folder "data\" is relative to the current folder.
cd "$root"
exec "$root/build/app/kvt23" "$@"
