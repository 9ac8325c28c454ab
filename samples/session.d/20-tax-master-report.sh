#!/usr/bin/env bash
# The tax master form's report without a display: the sample tax master file loaded with TAX021
# (its card parm021 leaves New York out), then the form's logic in its report mode over the
# toolkit library and QLTREPRT, as a user runs it from the form: the card parm022 stored, TAX022
# run under its lock file in TOOLKITEXE, and the listing given the first free numbered name in
# TOOLKITOUT. Boxes take their default answers.
set -u
for program in tax_master_report taxjob; do
  if [ ! -x "$BIN_DIR/$program" ]; then
    echo "$program is not built; skipped."
    exit 0
  fi
done
config="$WORK_DIR/tax-master-report"
for dir in windows in out temp audit toolkitout exe; do mkdir -p "$config/$dir"; done
cat >"$config/windows/QLTTAX.INI" <<INI
[QLTTAX]
QLTIN=$config/in
QLTOUT=$config/out
QLTTEMP=$config/temp
QLTAUDIT=$config/audit
[TOOLKIT]
TOOLKITOUT=$config/toolkitout
TOOLKITEXE=$config/exe
INI
cp "$SAMPLES_DIR"/tax/jobs/{taxstapd,newmast,parm021,parm022} "$config/in/"
export WINDIR="$config/windows" BT_PROCDIR="$config"
(cd "$config" && "$BIN_DIR/taxjob" QLTINSTL TAX021 >/dev/null 2>&1) || echo "(TAX021 did not complete)"
if (cd "$config" && "$BIN_DIR/tax_master_report" 2>/dev/null); then
  ls "$config/toolkitout" | sed 's/^/  /'
  echo "--- $config/toolkitout/tax022.0"
  tr -d '\f' <"$config/toolkitout/tax022.0" | head -20
else
  echo "(the tax master report did not complete)"
fi
exit 0
