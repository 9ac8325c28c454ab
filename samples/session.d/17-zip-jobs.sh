#!/usr/bin/env bash
# The zip jobs: the sample zip data (zipseq without California, as card parmz010 says, and
# cntyseq) loaded by POSTLOAD's ZIP010 and ZIP080, updated by ZIP040 from zipupdt (a city
# renamed, a range of three ZIPs added, a ZIP deleted, proven by its hash totals), the head of
# POSTLIST's ZIP050 listing, and the zip engine answering from the files the jobs wrote.
set -u
for program in taxjob zip_lookup; do
  if [ ! -x "$BIN_DIR/$program" ]; then
    echo "$program is not built; skipped."
    exit 0
  fi
done
data="$WORK_DIR/zip-jobs"
mkdir -p "$data/work"
cp "$SAMPLES_DIR"/zip/{zipstapd,zipvalzp,zpexseq,zipseq,cntyseq} "$SAMPLES_DIR"/zip-jobs/* "$data/"
export WINDIR="$data" BT_PROCDIR="$data"
printf '[QLTZIP]\nZIPIN=%s\nZIPOUT=%s\n' "$data" "$data" >"$data/QLTZIP.INI"
cd "$data/work" || exit 0
for job in ZIP010 ZIP080 ZIP040; do
  "$BIN_DIR/taxjob" POSTLOAD "$job" 2>&1 || echo "($job did not complete)"
done
if "$BIN_DIR/taxjob" POSTLIST ZIP050 2>&1; then
  echo "--- zip050.out (head)"
  tr -d '\f' <zip050.out | head -n 12
else
  echo "(ZIP050 did not complete)"
fi
"$BIN_DIR/zip_lookup" "$data" NY "" chelsea || echo "(the zip lookup did not complete)"
"$BIN_DIR/zip_lookup" "$data" NY 10005 || echo "(the zip lookup did not complete)"
"$BIN_DIR/zip_lookup" "$data" CA 94105 || echo "(the zip lookup did not complete)"
exit 0
