#!/usr/bin/env bash
# The tax engine: a tiny tax data set, one sale line through QLTTAXCALC and its audit record.
set -u
demo="$BIN_DIR/taxcalc_demo"
if [ ! -x "$demo" ]; then
  echo "taxcalc_demo is not built; skipped."
  exit 0
fi
"$demo" "$WORK_DIR/tax" || echo "(the tax demo did not complete)"
exit 0
