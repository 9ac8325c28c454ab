#!/usr/bin/env bash
# The UPS COD tag: PKGQUOTE with PAYONTAG.FMT in its format directory, a 5 lb Ground package with
# a COD amount of 125.00 (cash only) stored on a manifest list, then PRINT of its 256 MSN as
# "PAYONTAG.1" on a page printer with the COD tag stock 1000; the tag's lines are the reply's 153
# texts, its print commands the 154 codes between them.
set -u
server="$BIN_DIR/PKGQUOTE"
seeder="$BIN_DIR/pkgquote_seed"
module="$BIN_DIR/PAYONTAG.FMT"
source "$(dirname "$0")/lib/carrier_server.sh"
require_server "PKGQUOTE or PAYONTAG.FMT" "$server" "$seeder" "$module"

ups="$WORK_DIR/ups-tag"
mkdir -p "$ups/import" "$ups/formats"
install -m 0755 "$module" "$ups/formats/"
export OBJECT_NAMESPACE="session-ups-tag-$$" KESMOOR_ZONE_DIR="$ups/data/zones" KESMOOR_IMPORT_DIR="$ups/import"
export KESMOOR_FORMAT_DIR="$ups/formats"

seed_or_stop "$seeder" "$ups/data" --shipper 1:ACME --shipper 2:GLOBEX
join_shiphub || start_fake_hub "$ups"

start_server "$server" "$ups"
grep "PAYONTAG" "$ups/server.out" | sed 's/^/  | /'
require_ready "$ups" PKGQUOTE

chicago=$(chicago_address "Dana Ruiz")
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
