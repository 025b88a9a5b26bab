# shellcheck shell=bash
# Sourced first by every shell script of the tree: stop at the first command that
# fails, and say which command it was and where. Scripts that a test writes and
# runs itself source it by the exported path KVT23_STRICT_MODE.
set -Eeuo pipefail
# A command substitution stops at its first failure too, as the script around it does.
shopt -s inherit_errexit
trap 'echo "FAILED: ${BASH_COMMAND} (${BASH_SOURCE[0]}:${LINENO})" >&2' ERR
KVT23_STRICT_MODE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/strict-mode.sh"
export KVT23_STRICT_MODE
