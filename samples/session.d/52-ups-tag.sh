#!/usr/bin/env bash
# The UPS COD tag: PKGQUOTE with PAYONTAG.FMT in its format directory, a 5 lb Ground package with
# a COD amount of 125.00 (cash only) stored on a manifest list, then PRINT of its 256 MSN as
# "PAYONTAG.1" on a page printer with the COD tag stock 1000; the tag's lines are the reply's 153
# texts, its print commands the 154 codes between them.
set -u
server="$BIN_DIR/PKGQUOTE"
seeder="$BIN_DIR/pkgquote_seed"
module="$BIN_DIR/PAYONTAG.FMT"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
hub_script="$source_dir/shipping/client/dravenpo/tests/fake_hub.py"
client="$source_dir/shipping/ups/pkgquote/tests/pkgquote_client.py"
if [ ! -x "$server" ] || [ ! -x "$seeder" ] || [ ! -e "$module" ] || ! command -v python3 >/dev/null; then
  echo "PKGQUOTE or PAYONTAG.FMT is not built; skipped."
  exit 0
fi

ups="$WORK_DIR/ups-tag"
mkdir -p "$ups/import" "$ups/formats"
install -m 0755 "$module" "$ups/formats/"
export OBJECT_NAMESPACE="session-ups-tag-$$" KESMOOR_ZONE_DIR="$ups/data/zones" KESMOOR_IMPORT_DIR="$ups/import"
export KESMOOR_FORMAT_DIR="$ups/formats"
hub_pid="" server_pid=""
finish() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  [ -n "$hub_pid" ] && kill "$hub_pid" 2>/dev/null
  wait 2>/dev/null
}
trap finish EXIT

if ! "$seeder" "$ups/data" --shipper 1:ACME --shipper 2:GLOBEX >/dev/null 2>&1; then
  echo "(the seed data could not be written)"
  exit 0
fi
if [ -e "$WORK_DIR/shiphub.pids" ]; then
  OBJECT_NAMESPACE=$(cat "$WORK_DIR/shiphub.namespace")
  export OBJECT_NAMESPACE
else
  python3 "$hub_script" --pipe-dir "$PIPE_DIR" --pipe vxm --ready "$ups/hub.ready" --log "$ups/hub.log" \
    --shipper 1:ACME --shipper 2:GLOBEX &
  hub_pid=$!
  for _ in $(seq 50); do [ -e "$ups/hub.ready" ] && break; sleep 0.1; done
fi

(cd "$ups/data" && exec env -u DISPLAY -u WAYLAND_DISPLAY "$server" -d 2) >"$ups/server.out" 2>&1 &
server_pid=$!
for _ in $(seq 100); do
  grep -q "Ready\.\.\.\|Fatal Error" "$ups/server.out" 2>/dev/null && break
  sleep 0.1
done
grep "PAYONTAG" "$ups/server.out" | sed 's/^/  | /'
if ! grep -q "Ready\.\.\." "$ups/server.out"; then
  echo "(PKGQUOTE did not start)"
  exit 0
fi

day=$(( ($(date -u -d 2026-12-28 +%s) - $(date -u -d 1980-01-01 +%s)) / 86400 + 1 ))
ship_date=$(( day * 65536 ))
x='\u00d7'  # the address token's field end
chicago="60601${x}998${x}Consignee${x}Dana Ruiz${x}100 Main St${x}${x}Chicago${x}IL${x}${x}${x}0${x}606010000${x}"
ask() { timeout 30 python3 "$client" --pipe-dir "$PIPE_DIR" "$@"; }
echo "Requests: LOCK SHIPPER 1, MODIFY (tracking numbers), START MANIFEST, ITEM (5 lb Ground, COD 125.00 cash), END"
ask '[[267,""],[220,"1"]]' '[[269,""],[220,"1"],[270,"True"],[273,"1000"],[277,"9999999"]]' \
  '[[13,""],[54,"True"],[244,"53"]]' \
  '[[6,""],[244,"53"],[220,"1"],[78,"1"],[65,"1"],[88,"5"],[80,"'"$ship_date"'"],[247,"INV-COD-1"],[36,"125.00"],[37,"1"],[331,"'"$chicago"'"]]' \
  '[[246,""],[244,"53"]]' >"$ups/store.out" 2>&1 || echo "(the requests did not complete)"
field() { sed -n "${1}p" "$ups/store.out" | tr '\t' '\n' | sed -n "s/^$2=//p" | head -n 1; }
msn=$(field 4 256)
echo "  ITEM: CODE $(field 4 152)  MSN ${msn:-?}   END: CODE $(field 5 152)"
if [ -z "$msn" ]; then
  echo "(no package to print)"
  exit 0
fi

echo "Request: PRINT MSN $msn FORMAT PAYONTAG.1 PRINTER 1 STOCK 1000"
ask '[[10,""],[256,"'"$msn"'"],[151,"PAYONTAG.1"],[155,"1"],[117,"1000"]]' >"$ups/print.out" 2>&1 ||
  echo "(the request did not complete)"
echo "  PRINT: CODE $(tr '\t' '\n' <"$ups/print.out" | sed -n 's/^152=//p')"
echo "COD tag: PAYONTAG.1 (153 texts; <n> a 154 print command)"
tr '\t' '\n' <"$ups/print.out" | sed -n 's/^153=\(.*\)/  | \1/p; s/^154=\(.*\)/  <\1>/p' | sed 's/ *$//'
exit 0
