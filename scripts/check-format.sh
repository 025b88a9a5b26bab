#!/usr/bin/env bash
# Fails when a C++ file of the tree does not follow .clang-format, naming each such file.
source "$(dirname "$0")/strict-mode.sh"
cd "$(dirname "$0")/.."
unformatted=()
while IFS= read -r -d '' file; do
  clang-format --dry-run --Werror "$file" 2>/dev/null || unformatted+=("$file")
done < <(git ls-files -z '*.cpp' '*.h')
if ((${#unformatted[@]} > 0)); then
  printf 'not formatted as .clang-format says: %s\n' "${unformatted[@]}" >&2
  echo "see the differences with: clang-format --dry-run FILE; fix them with: clang-format -i FILE" >&2
  exit 1
fi
echo "format: every C++ file follows .clang-format"
