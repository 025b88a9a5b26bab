#!/usr/bin/env bash
# Installs what is missing, builds the drill and starts it on the bundled question set.
source "$(dirname "$0")/strict-mode.sh"
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target kvt23
# The default question folder "data\" is relative to the current folder: start in the one that holds data/.
cd "$root"
# QFD opens data\Kvt23Q1d.TXT directly, without the open dialog.
exec "$root/build/app/kvt23" QFD "$@"
