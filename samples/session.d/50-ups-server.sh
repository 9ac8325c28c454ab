#!/usr/bin/env bash
# The UPS rate server: seed data, the local manager's pipe (relaying to SHIPHUB when its step left
# it running, else the fake shipping server), PKGQUOTE
# answering ENUM SHIPPER and LOCK from another process, a shipment list of one Ground package rated
# (START, ITEM, RATE, END), the sample day's manifest packages banded and closed out and its standard
# manifest printed page by page (PRINT, then MORE), then SIGTERM.
set -u
server="$BIN_DIR/PKGQUOTE"
seeder="$BIN_DIR/pkgquote_seed"
source "$(dirname "$0")/lib/carrier_server.sh"
require_server PKGQUOTE "$server" "$seeder"

ups="$WORK_DIR/ups"
mkdir -p "$ups/import" "$ups/formats"
for module in PKGROLL.FMT PKGRECAP.FMT PKGNOTE.FMT PKGTRADE.FMT; do
  [ -f "$BIN_DIR/$module" ] && install -m 0755 "$BIN_DIR/$module" "$ups/formats/$module"
done
export OBJECT_NAMESPACE="session-ups-$$" KESMOOR_ZONE_DIR="$ups/data/zones" KESMOOR_IMPORT_DIR="$ups/import"
export KESMOOR_FORMAT_DIR="$ups/formats"

seed_or_stop "$seeder" "$ups/data" --shipper 1:ACME --shipper 2:GLOBEX
echo "Seed data written: $(cd "$ups/data" && ls -1 | tr '\n' ' ')"

if join_shiphub; then
  echo "The shipping server's step left SHIPHUB running behind the local manager's pipe."
else
  start_fake_hub "$ups"
fi

start_server "$server" "$ups"
# The log without each shipper's settings.
grep -v '^    ' "$ups/server.out" | grep -v '^ *$' | sed 's/^/  | /'
require_ready "$ups" PKGQUOTE

echo "Requests: ENUM SHIPPER, LOCK SHIPPER 1, ENUM SHIPPER"
ask '[[72,""],[220,""]]' '[[267,""],[220,"1"]]' \
  '[[72,""],[220,""]]' | cut -c1-150 | sed 's/^/  reply: /' || echo "(the requests did not complete)"

chicago=$(chicago_address)
echo "Requests: START LISTID 7, ITEM (5 lb Ground, Atlanta to Chicago), RATE, END"
ask '[[13,""],[244,"7"]]' \
  '[[6,""],[244,"7"],[220,"1"],[78,"1"],[65,"1"],[88,"5"],[80,"'"$ship_date"'"],[331,"'"$chicago"'"]]' \
  '[[11,""],[244,"7"]]' '[[246,""],[244,"7"]]' >"$ups/rate.out" 2>&1 || echo "(the requests did not complete)"
n=0
for verb in START ITEM RATE END; do
  n=$((n + 1))
  line=$(sed -n "${n}p" "$ups/rate.out" | tr '\t' '\n')
  code=$(echo "$line" | sed -n 's/^152=//p')
  if [ "$verb" = RATE ]; then
    echo "  $verb: CODE ${code:-?}  BASE $(echo "$line" | sed -n 's/^211=//p')  TOTAL $(echo "$line" | sed -n 's/^206=//p')"
  else
    echo "  $verb: CODE ${code:-?}"
  fi
done

echo "Requests: MODIFY SHIPPER 1 (its own tracking numbers), START MANIFEST LISTID 8, two ITEMs, END, BAND"
ask \
  '[[269,""],[220,"1"],[270,"True"],[273,"1000"],[277,"9999999"]]' '[[13,""],[54,"True"],[244,"8"]]' \
  '[[6,""],[244,"8"],[220,"1"],[78,"1"],[65,"1"],[88,"5"],[80,"'"$ship_date"'"],[247,"INV-1001"],[331,"'"$chicago"'"]]' \
  '[[6,""],[244,"8"],[220,"1"],[78,"1"],[65,"1"],[88,"12"],[80,"'"$ship_date"'"],[247,"INV-1002"],[331,"'"$chicago"'"]]' \
  '[[246,""],[244,"8"]]' '[[2,""],[220,"1"],[118,"'"$ship_date"'"]]' >"$ups/band.out" 2>&1 \
  || echo "(the requests did not complete)"
day=$(sed -n '6p' "$ups/band.out" | tr '\t' '\n' | sed -n 's/^118=//p')
echo "  BAND: CODE $(sed -n '6p' "$ups/band.out" | tr '\t' '\n' | sed -n 's/^152=//p')  closed out as ${day:-?}"
if [ -n "$day" ]; then
  more=$(for _ in $(seq 20); do printf "%s\n" '[[9,""]]'; done)
  # shellcheck disable=SC2086
  timeout 60 python3 "$client" --pipe-dir "$PIPE_DIR" \
    '[[10,""],[151,"PKGROLL.1"],[155,"1"],[117,"7"],[154,"66"],[154,"0"],[154,"80"],[154,"132"],[118,"'"$day"'"]]' \
    $more >"$ups/manifest.out" 2>&1 || echo "(the requests did not complete)"
  python3 - "$ups/manifest.out" <<'PAGES'
import sys
pages, done = [], False
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    if done:
        break
    items = [item.split("=", 1) for item in line.rstrip("\n").split("\t") if "=" in item]
    for token, text in items:
        if token == "154" and text == "1":
            pages.append([])
        elif token == "153" and pages:
            pages[-1].append(text[5:].rstrip())
    done = ["9", "True"] not in items
pages = [page for page in pages if page]
print("  PKGROLL.1: %d page%s" % (len(pages), "" if len(pages) == 1 else "s"))
for text in (pages[0][:5] if pages else []):
    print("  | " + text)
PAGES
fi

stop_server "$ups"
exit 0
