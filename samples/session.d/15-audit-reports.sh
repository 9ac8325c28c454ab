#!/usr/bin/env bash
# The audit reports: a tax data set as the engine step makes it, a sale line computed with audit
# on (its audit line in taxaudit), then QLTREPRT's TAX030 (the audit summary of card parm030)
# and TAX032 (every audit line in full, sorted by division as card parm032 asks).
set -u
for program in taxjob taxcalc_demo; do
  if [ ! -x "$BIN_DIR/$program" ]; then
    echo "$program is not built; skipped."
    exit 0
  fi
done
data="$WORK_DIR/audit-reports"
if ! "$BIN_DIR/taxcalc_demo" "$data" >/dev/null; then
  echo "(the tax data set could not be made)"
  exit 0
fi
cp "$SAMPLES_DIR"/tax/audit/{taxstapd,parm030,parm032} "$data/in/"
cd "$data" || exit 0
export WINDIR="$data" BT_PROCDIR="$data"
for job in TAX030 TAX032; do
  if "$BIN_DIR/taxjob" QLTREPRT "$job" 2>&1; then
    listing=$(echo "$job" | tr 'A-Z' 'a-z').out
    echo "--- $listing"
    tr -d '\f\r' <"$listing"
  else
    echo "($job did not complete)"
  fi
done
exit 0
