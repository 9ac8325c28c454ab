#!/usr/bin/env bash
# The UPS label: PKGQUOTE with DENSEMRK.FMT in its format directory, a package of 5 lb Ground
# stored on a manifest list (which bands it and gives its bundle), then PRINT of that bundle as
# "DENSEMRK.1" on printer model 10010 (ZPL) and stock 19 (4 by 6 inches). The label's command text
# is kept; no ZPL renderer is packaged for Debian, so the PNGs drawn are its MaxiCode symbol and its
# tracking barcode, by zint from the label's own fields.
set -u
server="$BIN_DIR/PKGQUOTE"
seeder="$BIN_DIR/pkgquote_seed"
module="$BIN_DIR/DENSEMRK.FMT"
source "$(dirname "$0")/lib/carrier_server.sh"
require_server "PKGQUOTE or DENSEMRK.FMT" "$server" "$seeder" "$module"

ups="$WORK_DIR/ups-label"
mkdir -p "$ups/import" "$ups/formats" "$ups/label"
cp "$module" "$ups/formats/"
export OBJECT_NAMESPACE="session-ups-label-$$" KESMOOR_ZONE_DIR="$ups/data/zones" KESMOOR_IMPORT_DIR="$ups/import"
export KESMOOR_FORMAT_DIR="$ups/formats"

seed_or_stop "$seeder" "$ups/data" --shipper 1:ACME --shipper 2:GLOBEX
join_shiphub || start_fake_hub "$ups"

start_server "$server" "$ups"
grep "DENSEMRK" "$ups/server.out" | sed 's/^/  | /'
require_ready "$ups" PKGQUOTE

chicago=$(chicago_address)
echo "Requests: LOCK SHIPPER 1, MODIFY (tracking numbers), START MANIFEST, ITEM (5 lb Ground to Chicago), END"
ask '[[267,""],[220,"1"]]' '[[269,""],[220,"1"],[270,"True"],[273,"1000"],[277,"9999999"]]' \
  '[[13,""],[54,"True"],[244,"52"]]' \
  '[[6,""],[244,"52"],[220,"1"],[78,"1"],[65,"1"],[88,"5"],[80,"'"$ship_date"'"],[247,"INV-1"],[331,"'"$chicago"'"]]' \
  '[[246,""],[244,"52"]]' >"$ups/band.out" 2>&1 || echo "(the requests did not complete)"
field() { sed -n "${1}p" "$ups/band.out" | tr '\t' '\n' | sed -n "s/^$2=//p" | head -n 1; }
tracking=$(field 4 94)
bundle=$(field 5 304)
echo "  ITEM: CODE $(field 4 152)  TRACKNBR ${tracking:-?}   END: CODE $(field 5 152)  BUNDLEID ${bundle:-?}"
if [ -z "$bundle" ]; then
  echo "(no bundle to print)"
  exit 0
fi

echo "Request: PRINT BUNDLEID $bundle FORMAT DENSEMRK.1 PRINTER 10010 STOCK 19"
ask '[[10,""],[304,"'"$bundle"'"],[151,"DENSEMRK.1"],[155,"10010"],[117,"19"]]' >"$ups/print.out" 2>&1 ||
  echo "(the request did not complete)"
tr '\t' '\n' <"$ups/print.out" | sed -n 's/^153=//p' >"$ups/label/label.zpl"
echo "  PRINT: CODE $(tr '\t' '\n' <"$ups/print.out" | sed -n 's/^152=//p')  $(grep -c . "$ups/label/label.zpl") label"
echo "Label: DENSEMRK.1, 10010/19"
tr '\r' '\n' <"$ups/label/label.zpl" | grep -E '\^FD(UPS |TRACKING|\(420\)|[0-9]+ OF)' | sed 's/.*\^FD\(.*\)\^FS/  | \1/'
if ! command -v zint >/dev/null; then
  echo "(zint is not installed: no PNG drawn)"
  exit 0
fi
# The ZPL MaxiCode field: class, country and postal code, then the message in hex escapes.
python3 - "$ups/label" <<'PY'
import re, subprocess, sys
out = sys.argv[1]
label = open(out + "/label.zpl", encoding="latin-1").read()
maxi = re.search(r"\^BD(\d?)\^FH\^FD(.*?)\^FS", label)
data = re.sub(r"_([0-9A-Fa-f]{2})", lambda m: chr(int(m.group(1), 16)), maxi.group(2))
data = data[: data.index("\x04") + 1]
mode = maxi.group(1) or "2"
postal = 9 if mode == "2" else 6
primary = data[6:6 + postal] + data[3:6] + data[0:3]
open(out + "/secondary.bin", "wb").write(data[6 + postal:].encode("latin-1"))
subprocess.run(["zint", "-b", "MAXICODE", "--mode=" + mode, "--primary=" + primary, "-i", out + "/secondary.bin",
                "-o", out + "/maxicode.png"], check=True)
tracking = re.search(r"\^BCN,,N\^FD>:(1Z[0-9A-Z]*)>5([0-9]+)\^FS", label)
subprocess.run(["zint", "-b", "CODE128", "-d", tracking.group(1) + tracking.group(2), "-o", out + "/tracking.png"],
               check=True)
PY
for png in maxicode tracking; do
  [ -e "$ups/label/$png.png" ] || continue
  line="  $png.png drawn"
  command -v ZXingReader >/dev/null &&
    line="$line, read back: $(ZXingReader "$ups/label/$png.png" | sed -n 's/^Text: *//p' | tr -d '\035\036\004' | cut -c1-60)"
  echo "$line"
done
exit 0
