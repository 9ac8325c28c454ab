#!/usr/bin/env bash
# The toolkit program's start-up checks on a fresh configuration: both INI files name existing
# directories, but no user has been created yet, so only Security (user maintenance) is open.
# Without a display the program itself prints the same checks.
set -u
toolkit="$BIN_DIR/toolkit"
if [ ! -x "$toolkit" ]; then
  echo "toolkit is not built; skipped."
  exit 0
fi

config="$WORK_DIR/toolkit"
windir="$config/windows"
mkdir -p "$windir"
for dir in exe out qltin qltout qlttemp qltaudit zipin zipout ziptemp; do mkdir -p "$config/$dir"; done
cat >"$windir/QLTTAX.INI" <<INI
[QLTTAX]
QLTIN=$config/qltin
QLTOUT=$config/qltout
QLTTEMP=$config/qlttemp
QLTAUDIT=$config/qltaudit
[TOOLKIT]
TOOLKITEXE=$config/exe
TOOLKITOUT=$config/out
INI
cat >"$windir/QLTZIP.INI" <<INI
[QLTZIP]
ZIPIN=$config/zipin
ZIPOUT=$config/zipout
ZIPTEMP=$config/ziptemp
INI

echo "toolkit --check-env $windir:"
"$toolkit" --check-env "$windir" | sed 's/^/  /'
echo "toolkit without a display:"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM WINDIR="$windir" "$toolkit" | sed 's/^/  /'
exit 0
