#!/usr/bin/env bash
# The installed kvt23, two ways: `cmake --install` into a prefix with a blank in it,
# and the Debian package made by cpack, unpacked into a scratch root. For each, the
# layout, the launcher and the software-centre entry are checked, and the installed
# program is run as its launcher runs it, under a virtual X server.
# Usage: install_test.sh BUILD_DIR RELEASE_NUMBER APP_ID WINDOW_CLASS
source "$(dirname "$0")/../../scripts/strict-mode.sh"
build="$1"
release="$2"
here="$(cd "$(dirname "$0")" && pwd)"
id="$3"
window_class="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The launcher's Exec= and Path= as a command: one argument per line, the folder
# first. Undoes the string escapes, then the quoting of the command line.
launcher_command() {
  python3 - "$1" <<'PY'
import re, sys
entry = {}
for line in open(sys.argv[1], encoding="utf-8").read().split("\n"):
    m = re.match(r"([A-Za-z0-9-]+)=(.*)", line)
    if m:
        entry.setdefault(m.group(1), m.group(2))
def unescape(value):
    table = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}
    return re.sub(r"\\(.)", lambda m: table.get(m.group(1), "\\" + m.group(1)), value)
command, args, i = unescape(entry["Exec"]), [], 0
while i < len(command):
    if command[i] == " ":
        i += 1
        continue
    arg = ""
    if command[i] == '"':
        i += 1
        while command[i] != '"':
            if command[i] == "\\":
                i += 1
            arg += command[i]
            i += 1
        i += 1
    else:
        while i < len(command) and command[i] != " ":
            arg += command[i]
            i += 1
    if "%" in arg.replace("%%", ""):
        sys.exit("field code in Exec=: " + arg)
    args.append(arg.replace("%%", "%"))
print(unescape(entry["Path"]))
print("\n".join(args))
PY
}

# Width and height of a PNG, from its header.
png_size() {
  python3 -c 'import struct, sys; d = open(sys.argv[1], "rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$1"
}

# Files that every installation holds, below its prefix.
check_layout() {
  local prefix="$1"
  local file
  for file in lib/kvt23/kvt23 bin/kvt23-check bin/kvt23-code bin/kvt23-exam; do
    [[ -f "$prefix/$file" && -x "$prefix/$file" ]] || fail "$file is not an executable file"
    if readelf -d "$prefix/$file" | grep -Eq 'RPATH|RUNPATH'; then
      fail "$file still points into the build tree: $(readelf -d "$prefix/$file" | grep -E 'RPATH|RUNPATH')"
    fi
  done
  [[ -L "$prefix/bin/kvt23" ]] || fail "bin/kvt23 is not a symbolic link"
  [[ "$(readlink "$prefix/bin/kvt23")" == ../lib/kvt23/kvt23 ]] ||
    fail "bin/kvt23 links to $(readlink "$prefix/bin/kvt23"), not ../lib/kvt23/kvt23"
  cmp -s "$prefix/lib/kvt23/KVT23.HLP" "$here/../../help/KVT23.html" ||
    fail "lib/kvt23/KVT23.HLP is not the help file"
  local set
  for set in "$here/../../data/"*.TXT; do
    file="$(basename "$set")"
    cmp -s "$prefix/share/kvt23/data/$file" "$set" || fail "share/kvt23/data/$file is not the bundled set"
  done
  [[ -f "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ]] || fail "the scalable icon is missing"
  local size
  for size in 16 32 48 64 128 256; do
    file="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [[ -f "$file" ]] || fail "the ${size}x${size} icon is missing"
    [[ "$(png_size "$file")" == "${size}x${size}" ]] ||
      fail "the ${size}x${size} icon is $(png_size "$file")"
  done
  for file in kvt23 kvt23-check kvt23-code kvt23-exam; do
    local page="$prefix/share/man/man1/$file.1.gz"
    [[ -f "$page" ]] || fail "man page $file.1.gz is missing"
    local complaints
    complaints="$(gzip -dc "$page" | LC_ALL=C.UTF-8 groff -man -ww -z 2>&1)"
    [[ -z "$complaints" ]] || fail "groff on $file.1.gz: $complaints"
  done
  # The editors' syntax definitions, each where its editor looks.
  local source installed
  for source in org.kde.syntax-highlighting/syntax/kvt23.xml vim/syntax/kvt23.vim \
      vim/ftdetect/kvt23.vim vim/ftplugin/kvt23.vim language-specs/kvt23.lang; do
    case "$source" in
      vim/*) installed=(vim/vimfiles/"${source#vim/}") ;;
      language-specs/*) installed=(gtksourceview-4/"$source" gtksourceview-5/"$source") ;;
      *) installed=("$source") ;;
    esac
    for file in "${installed[@]}"; do
      cmp -s "$prefix/share/$file" "$here/../../packaging/editors/$source" ||
        fail "share/$file is not packaging/editors/$source"
    done
  done
  for file in copyright changelog.gz; do
    [[ -f "$prefix/share/doc/kvt23/$file" ]] || fail "share/doc/kvt23/$file is missing"
  done
  grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "the launcher names no icon $id"
  grep -qx "StartupWMClass=$window_class" "$prefix/share/applications/$id.desktop" ||
    fail "the launcher names no window class $window_class"
  desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "appstreamcli validate"
}

# The launcher's command must be the installed bin/kvt23 of PREFIX, run in share/kvt23.
check_launcher() {
  local desktop="$1" prefix="$2"
  mapfile -t command < <(launcher_command "$desktop")
  [[ "${command[0]}" == "$prefix/share/kvt23" ]] ||
    fail "launcher folder is '${command[0]}', not '$prefix/share/kvt23'"
  [[ "${#command[@]}" -eq 2 && "${command[1]}" == "$prefix/bin/kvt23" ]] ||
    fail "launcher command is '${command[*]:1}', not '$prefix/bin/kvt23'"
}

# The two bundled sets load alike: the plain one and its coded copy.
check_sets() {
  local prefix="$1" report
  report="$(cd "$prefix/share/kvt23" && "$prefix/bin/kvt23-check" data/Kvt23Q1d.TXT data/Kvt23Q2c.TXT)" ||
    fail "kvt23-check on the installed sets: $report"
  grep -qx 'data/Kvt23Q1d.TXT: accepted (plain)' <<<"$report" || fail "plain set: $report"
  grep -q '^data/Kvt23Q2c.TXT: accepted (coded' <<<"$report" || fail "coded set: $report"
  [[ "$(grep '^data/Kvt23Q1d.TXT: .* phrase lines$' <<<"$report" | cut -d: -f2)" == \
     "$(grep '^data/Kvt23Q2c.TXT: .* phrase lines$' <<<"$report" | cut -d: -f2)" ]] ||
    fail "the coded set counts differ from the plain one: $report"
  # The installed exam tool finds its fonts and writes a whole exam.
  report="$("$prefix/bin/kvt23-exam" --seed 1 -o "$work/exam.pdf" "$prefix/share/kvt23/data/Kvt23Q2c.TXT" 2>&1)" ||
    fail "kvt23-exam on the installed coded set: $report"
  grep -q '^Page size: .*(A4)$' <(pdfinfo "$work/exam.pdf") || fail "the installed exam is not A4"
  rm "$work/exam.pdf"
}

# Runs the program in FOLDER as COMMAND..., once as the launcher does (open dialog,
# Return, a problem on show, the help beside the program, Alt+Q) and once with QFD.
run_program() {
  timeout 150 bash "$here/../support/in-xvfb.sh" 1280x1024x24 bash "$here/run_installed.sh" "$work" "$@"
}

echo "== cmake --install into a prefix with a blank"
prefix="$work/pre fix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
  cat "$work/install.log"
  fail "cmake --install"
}
check_layout "$prefix"
check_launcher "$prefix/share/applications/$id.desktop" "$prefix"
check_sets "$prefix"
mapfile -t command < <(launcher_command "$prefix/share/applications/$id.desktop")
run_program "${command[@]}"

echo "== the Debian package"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" || {
  cat "$work/cpack.log"
  fail "cpack"
}
deb="$(find "$work/package" -maxdepth 1 -name 'kvt23_*.deb')"
[[ -n "$deb" ]] || fail "cpack made no .deb"
[[ "$(dpkg-deb -f "$deb" Package)" == kvt23 ]] || fail "package name"
[[ "$(dpkg-deb -f "$deb" Version)" == "$release" ]] || fail "package version"
# Debian's own checker at its default settings: no error and no warning.
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || {
  cat "$work/lintian.log"
  fail "lintian"
}
depends="$(dpkg-deb -f "$deb" Depends)"
for package in libqt6widgets6 libqt6gui6 fonts-liberation fonts-urw-base35; do
  grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
root="$work/root"
dpkg-deb -x "$deb" "$root"
unexpected="$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)"
[[ -z "$unexpected" ]] || fail "the package installs outside /usr: $unexpected"
check_layout "$root/usr"
check_launcher "$root/usr/share/applications/$id.desktop" /usr
check_sets "$root/usr"
# Unpacked, not installed: the launcher's /usr paths are found below the scratch root.
mapfile -t command < <(launcher_command "$root/usr/share/applications/$id.desktop")
run_program "$root${command[0]}" "$root${command[1]}"
echo "install test passed"
