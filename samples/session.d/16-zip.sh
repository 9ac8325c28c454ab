#!/usr/bin/env bash
# The zip engine: the sample zip data set, looked up by ZIP, by city and by Canadian postal code.
set -u
lookup="$BIN_DIR/zip_lookup"
if [ ! -x "$lookup" ]; then
  echo "zip_lookup is not built; skipped."
  exit 0
fi
data="$WORK_DIR/zip"
mkdir -p "$data"
cp "$SAMPLES_DIR"/zip/* "$data/"
export BT_PROCDIR="$data"  # the record files' process counter stays with the data
"$lookup" "$data" NY 10001 || echo "(the zip lookup did not complete)"
"$lookup" "$data" ny "" "new york" || echo "(the zip lookup did not complete)"
"$lookup" "$data" NJ 07102 NEWARK || echo "(the zip lookup did not complete)"
"$lookup" "$data" CN K1A0B1 OTTAWA || echo "(the zip lookup did not complete)"
exit 0
