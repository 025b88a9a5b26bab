# shellcheck shell=bash
# Sourced by the Wayland tests after strict-mode.sh, with "$work" made by the caller
# (and removed by it, after stop_weston). start_weston checks that weston and Qt's wayland
# platform are installed, starts weston's headless compositor with its socket in a runtime
# folder of its own under "$work", as a session's is, and exports XDG_RUNTIME_DIR,
# WAYLAND_DISPLAY and QT_QPA_PLATFORM=wayland. It exits 77 (skipped) only when weston is
# installed but cannot start here.
weston_pid=""

start_weston() {
  command -v weston >/dev/null || { echo "weston is missing: run scripts/setup.sh"; exit 1; }
  if ! compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-*.so" >/dev/null; then
    echo "Qt's wayland platform is missing (qt6-wayland): run scripts/setup.sh"
    exit 1
  fi
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  local socket="kvt23-test-$$"
  weston --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$work/weston.log" 2>&1 &
  weston_pid=$!
  for _ in $(seq 100); do
    [[ -S "$XDG_RUNTIME_DIR/$socket" ]] && break
    if ! kill -0 "$weston_pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  if [[ ! -S "$XDG_RUNTIME_DIR/$socket" ]]; then
    echo "SKIPPED: weston could not start its headless compositor here:"
    cat "$work/weston.log"
    exit 77
  fi
  export WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland
}

stop_weston() {
  [[ -n "$weston_pid" ]] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null || true
}
