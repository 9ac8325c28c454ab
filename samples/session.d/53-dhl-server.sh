#!/usr/bin/env bash
# The DHL rate server: seed data with a shipper whose airbill numbers come from its range,
# EXPQUOTE on the local manager's pipe (relaying to SHIPHUB when its step left it running, else the
# fake shipping server), a manifest list of one 2.5 lb package to Chicago rated (START, ITEM, RATE,
# END), its thermal airwaybill printed by its bundle as "EXPTHERM.1" (ZPL, stock 19), the day
# banded and transmitted to drive A (a directory): the manifest file's count line and airbill
# number; the second shipper's own rates loaded from drive B and a package rated from them; then
# SIGTERM.
set -u
server="$BIN_DIR/EXPQUOTE"
seeder="$BIN_DIR/expquote_seed"
module="$BIN_DIR/EXPTHERM.FMT"
source "$(dirname "$0")/lib/carrier_server.sh"
require_server "EXPQUOTE or EXPTHERM.FMT" "$server" "$seeder" "$module"

dhl="$WORK_DIR/dhl"
mkdir -p "$dhl/formats" "$dhl/drive" "$dhl/rates"
install -m 0755 "$module" "$dhl/formats/EXPTHERM.FMT"
export OBJECT_NAMESPACE="session-dhl-$$" KESMOOR_FORMAT_DIR="$dhl/formats" KESMOOR_OFFLOAD_DRIVES="A=$dhl/drive;B=$dhl/rates"

seed_or_stop "$seeder" "$dhl/data" --shipper 1:ACME:1 --shipper 2:GLOBEX
if join_shiphub; then
  echo "The shipping server's step left SHIPHUB running behind the local manager's pipe."
else
  start_fake_hub "$dhl"
fi

start_server "$server" "$dhl"
# The log up to the first shipper's DHL fields.
grep -v '^ *$' "$dhl/server.out" | sed -n '1,/Test Mode/p' | sed 's/^/  | /'
require_ready "$dhl" EXPQUOTE

chicago=$(chicago_address)
server_pipe=EXPQUOTE
echo "Requests: LOCK SHIPPER 1, START MANIFEST LISTID 9, ITEM (2.5 lb DHL PAK to Chicago), RATE, END"
ask '[[267,""],[220,"1"]]' '[[13,""],[54,"True"],[244,"9"],[220,"1"]]' \
  '[[6,""],[244,"9"],[78,"1"],[65,"100"],[88,"2.5"],[80,"'"$ship_date"'"],[74,"PO-1"],[331,"'"$chicago"'"]]' \
  '[[11,""],[244,"9"]]' '[[246,""],[244,"9"]]' >"$dhl/band.out" 2>&1 ||
  echo "(the requests did not complete)"
field() { sed -n "${1}p" "$dhl/band.out" | tr '\t' '\n' | sed -n "s/^$2=//p" | head -n 1; }
echo "  ITEM: CODE $(field 3 152)  TRACKNBR $(field 3 94)  RTCODE $(field 3 95)  COMMITMENT $(field 3 215)"
echo "  RATE: CODE $(field 4 152)  BASE $(field 4 211)  TOTAL $(field 4 206)"
echo "  END: CODE $(field 5 152)  BUNDLEID $(field 5 304)"
bundle=$(field 5 304)

echo "Request: PRINT BUNDLEID $bundle FORMAT EXPTHERM.1 PRINTER 10010 STOCK 19"
ask '[[10,""],[304,"'"$bundle"'"],[151,"EXPTHERM.1"],[155,"10010"],[117,"19"]]' >"$dhl/print.out" 2>&1 ||
  echo "(the request did not complete)"
echo "  PRINT: CODE $(tr '\t' '\n' <"$dhl/print.out" | sed -n 's/^152=//p' | head -n 1)"
tr '\t' '\n' <"$dhl/print.out" | sed -n 's/^153=//p' | tr '\r' '\n' | grep -o '\^FD[^^]*' | sed 's/^\^FD//' |
  grep -v '^ *$' | head -n 6 | sed 's/^/  | /'

echo "Request: BAND SHIPPER 1 (the day's shipments closed)"
ask '[[2,""],[220,"1"],[118,"'"$ship_date"'"]]' >"$dhl/closed.out" 2>&1 || echo "(the request did not complete)"
band=$(tr '\t' '\n' <"$dhl/closed.out" | sed -n 's/^118=//p' | head -n 1)
band=${band:+$(basename "$band")}
echo "  BAND: CODE $(tr '\t' '\n' <"$dhl/closed.out" | sed -n 's/^152=//p' | head -n 1)"
if [ -n "$band" ]; then
  echo "Request: TRANSMIT SHIPPER 1 FILENAME A ID $band"
  ask '[[187,""],[220,"1"],[197,"A"],[118,"'"$band"'"]]' >"$dhl/transmit.out" 2>&1 || echo "(the request did not complete)"
  echo "  TRANSMIT: CODE $(tr '\t' '\n' <"$dhl/transmit.out" | sed -n 's/^152=//p')"
  for sps in "$dhl/drive"/*.SPS; do
    [ -e "$sps" ] || continue
    echo "  $(basename "$sps"): count line \"$(head -n 1 "$sps" | tr '\0' '~')\" (NUL shown as ~)," \
      "airbill $(sed -n 2p "$sps" | cut -d'|' -f2)"
  done
fi

# The carrier's rate files for GLOBEX: to station ORD in series Z, rate ZR001 for class D
# (10.00, then 1.00 a pound up to 5 lb, 0.80 up to 10, 0.50 above) and ZSP01 for letters.
rate_row() {  # code class zone minimum breaks... -- rates... -- above
  local line="$1|$2|$3|$4|" n=0
  shift 4
  while [ "$1" != "--" ]; do line+="$1|"; n=$((n + 1)); shift; done
  shift
  for _ in $(seq $((20 - n))); do line+="0|"; done
  n=0
  while [ "$1" != "--" ]; do line+="$1|"; n=$((n + 1)); shift; done
  shift
  for _ in $(seq $((20 - n))); do line+="0.00|"; done
  echo "$line$1|100|Sample rates||0|0|"
}
printf 'DHL RATE DISK\n123356789\n' >"$dhl/rates/DHLRATE.ID"
{ rate_row ZR001 D 1 10.00 5 10 -- 1.00 0.80 -- 0.50; rate_row ZSP01 X 1 7.00 -- -- 0.00; } >"$dhl/rates/RATE.DLM"
echo "ORD|ZR001|||1|||O'Hare|Chicago|IL|USA||" >"$dhl/rates/DIRECT.DLM"
echo "ORD|X|P|ZSP01|" >"$dhl/rates/SPECIAL.DLM"
echo "Requests: LOAD RATE SHIPPER 2 FILENAME B:, then LOCK SHIPPER 2, START LISTID 10, ITEM (the same package), RATE"
ask '[[164,""],[11,""],[220,"2"],[197,"B:"]]' '[[267,""],[220,"2"]]' '[[13,""],[244,"10"],[220,"2"]]' \
  '[[6,""],[244,"10"],[78,"1"],[65,"100"],[88,"2.5"],[80,"'"$ship_date"'"],[74,"PO-2"],[331,"'"$chicago"'"]]' \
  '[[11,""],[244,"10"]]' >"$dhl/rates.out" 2>&1 || echo "(the requests did not complete)"
rated() { sed -n "${1}p" "$dhl/rates.out" | tr '\t' '\n' | sed -n "s/^$2=//p" | head -n 1; }
echo "  LOAD RATE: CODE $(rated 1 152)"
grep -E "Verifying account|rate file|rating series|Saving rates|Loading rates" "$dhl/server.out" | sed 's/^/  | /'
echo "  RATE: CODE $(rated 5 152)  BASE $(rated 5 211)  TOTAL $(rated 5 206)  (10.00 + 3 lb x 1.00)"

stop_server "$dhl"
exit 0
