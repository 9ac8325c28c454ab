#!/usr/bin/env bash
# The tax jobs: a tax data set as the engine step makes it, then the sample tax master file
# (newmast, without New York as its card parm021 says) and product file (prodseq) loaded with
# QLTINSTL's TAX021 and TAX006, their boxes answered on the console, a sale line computed on the
# files they loaded, and the files listed by QLTREPRT's TAX022 and TAX008; then the sample taxupdt
# (new California rates) applied with TAX020 and the state listed again by TAX022.
set -u
for program in taxjob taxcalc_demo; do
  if [ ! -x "$BIN_DIR/$program" ]; then
    echo "$program is not built; skipped."
    exit 0
  fi
done
data="$WORK_DIR/tax-jobs"
if ! "$BIN_DIR/taxcalc_demo" "$data" >/dev/null; then
  echo "(the tax data set could not be made)"
  exit 0
fi
cp "$SAMPLES_DIR"/tax/jobs/{taxstapd,parm021,newmast,parm006,prodseq,parm022,parm008,taxupdt} "$data/in/"
cd "$data" || exit 0
export WINDIR="$data" BT_PROCDIR="$data"
for job in TAX021 TAX006; do
  "$BIN_DIR/taxjob" QLTINSTL "$job" 2>&1 || echo "($job did not complete)"
done
"$BIN_DIR/taxcalc_demo" --loaded "$data" || echo "(the tax on the loaded files was not computed)"
for job in TAX022 TAX008; do
  if "$BIN_DIR/taxjob" QLTREPRT "$job" 2>&1; then
    listing=$(echo "$job" | tr 'A-Z' 'a-z').out
    echo "--- $listing"
    tr -d '\f' <"$listing"
  else
    echo "($job did not complete)"
  fi
done
if "$BIN_DIR/taxjob" QLTINSTL TAX020 2>&1; then
  echo "--- tax020.out"
  tr -d '\f' <tax020.out
  if "$BIN_DIR/taxjob" QLTREPRT TAX022 >/dev/null 2>&1; then
    echo "--- tax022.out after the update"
    tr -d '\f' <tax022.out | grep -A1 "^ 05 CALIFORNIA"
  fi
else
  echo "(TAX020 did not complete)"
fi
exit 0
