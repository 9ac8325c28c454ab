#!/usr/bin/env bash
# The sample session: each component that has something to show adds one step under session.d/,
# run in name order against the programs in $BIN_DIR and the data in $SAMPLES_DIR.
set -euo pipefail
: "${BIN_DIR:?}" "${SAMPLES_DIR:?}"

echo "Programs and libraries built in $BIN_DIR:"
if compgen -G "$BIN_DIR/*" >/dev/null; then
  (cd "$BIN_DIR" && ls -1 | sed 's/^/  /')
else
  echo "  (none yet)"
fi

# Settings of the session live in a scratch directory, never in the user's own.
work=$(mktemp -d)
# Steps that leave programs running for later ones list them in $work/*.pids.
trap 'for f in "$work"/*.pids; do [ -e "$f" ] && kill $(cat "$f") 2>/dev/null; done; rm -rf "$work"' EXIT
export WINDIR="$work/windows" REGISTRY_DIR="$work/registry" PIPE_DIR="$work/pipes"
mkdir -p "$WINDIR" "$REGISTRY_DIR" "$PIPE_DIR"
chmod 700 "$PIPE_DIR"
# The session's servers listen on this machine only.
printf '[Software]\n[Software\\Dravenport]\nLISTENADDR=sz:127.0.0.1%%00\n' >"$REGISTRY_DIR/HKEY_LOCAL_MACHINE.txt"

for step in "$SAMPLES_DIR"/session.d/*.sh; do
  [ -e "$step" ] || continue
  echo
  echo "== $(basename "$step" .sh)"
  WORK_DIR="$work" bash "$step"
done
