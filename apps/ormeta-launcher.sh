#!/usr/bin/env bash
# Starts the installed Ormeta as its desktop shortcut would: in its program folder, where
# it finds its help pages and steel-profile tables. A user who has none gets the data
# folders under Documents (the programs never create them) and a copy of the example.
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
program_dir=$(readlink -f "$here/../lib/ormeta")

docs=$(xdg-user-dir DOCUMENTS 2>/dev/null || true)
if [ -z "$docs" ] || [ "$docs" = "$HOME" ]; then
  docs="$HOME/Documents"
fi
base="$docs/Deriduradad"
for d in "Histograms/Calculated" "Graphs and Prints" "Raw data" \
         "Ormeta/DLL" "Ormeta/RunDivide" "Ormeta/Projects" "Ormeta/Results" "Ormeta/Results2010" \
         "Ormeta/Docs" "Ormeta/Examples"; do
  mkdir -p "$base/$d"
done
cp -rn "$program_dir/Examples/." "$base/Ormeta/Examples/" 2>/dev/null || true

# A project named relative to the caller's folder stays the same file.
args=()
for a in "$@"; do
  if [[ "$a" != -* && "$a" != /* && -e "$a" ]]; then
    a="$(pwd)/$a"
  fi
  args+=("$a")
done
cd "$program_dir"
exec ./Ormeta "${args[@]}"
