#!/usr/bin/env bash
# The toolkit program's start-up checks on a fresh configuration: both INI files name existing
# directories, but no user has been created yet, so only Security (user maintenance) is open.
# Without a display the program itself prints the same checks. Then its real windows offscreen,
# driven by toolkit_tour: Security creates the administrator, a second start signs in and opens
# every window of the menus once, the sample tax and zip tables in its input directories.
set -u
toolkit="$BIN_DIR/toolkit"
if [ ! -x "$toolkit" ]; then
  echo "toolkit is not built; skipped."
  
tour="$BIN_DIR/toolkit_tour"
if [ ! -x "$tour" ]; then
  echo "toolkit_tour is not built; the windows are skipped."
  exit 0
fi
cp "$SAMPLES_DIR"/tax/audit/* "$SAMPLES_DIR"/tax/jobs/* "$config/qltin/"
cp "$SAMPLES_DIR"/tax/{nexdesc,txlocadm,txnexadm,canprovs,admcodes,taxjurcd,taxsrcpd} "$config/qltin/"
cp "$SAMPLES_DIR"/zip/* "$SAMPLES_DIR"/zip-jobs/* "$config/zipin/"
export WINDIR="$windir" QT_QPA_PLATFORM=offscreen BT_PROCDIR="$config"
cd "$config/exe" || exit 0
echo "first start, Security (the password file is made with its administrator):"
"$tour" create ADMIN Secret1 2>/dev/null || echo "  (the administrator was not created)"
echo "second start, signed in, each window opened and closed:"
"$tour" open ADMIN Secret1 2>/dev/null || echo "  (the windows were not all opened)"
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

tour="$BIN_DIR/toolkit_tour"
if [ ! -x "$tour" ]; then
  echo "toolkit_tour is not built; the windows are skipped."
  exit 0
fi
cp "$SAMPLES_DIR"/tax/audit/* "$SAMPLES_DIR"/tax/jobs/* "$config/qltin/"
cp "$SAMPLES_DIR"/tax/{nexdesc,txlocadm,txnexadm,canprovs,admcodes,taxjurcd,taxsrcpd} "$config/qltin/"
cp "$SAMPLES_DIR"/zip/* "$SAMPLES_DIR"/zip-jobs/* "$config/zipin/"
export WINDIR="$windir" QT_QPA_PLATFORM=offscreen BT_PROCDIR="$config"
cd "$config/exe" || exit 0
echo "first start, Security (the password file is made with its administrator):"
"$tour" create ADMIN Secret1 2>/dev/null || echo "  (the administrator was not created)"
echo "second start, signed in, each window opened and closed:"
"$tour" open ADMIN Secret1 2>/dev/null || echo "  (the windows were not all opened)"
exit 0
