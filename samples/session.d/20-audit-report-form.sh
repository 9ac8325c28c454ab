#!/usr/bin/env bash
# The transaction audit report from the report form's logic without a display: a tax data set with
# a sale line computed with audit on (as the audit report step makes it), then the form over the
# toolkit library and QLTREPRT as a user runs it twice: the card written under tax030.lck in
# TOOLKITEXE, TAX030 run, and its listings numbered tax030.0 and tax030.1 in TOOLKITOUT. Boxes
# take their default answers.
set -u
for program in audit_report_run taxcalc_demo; do
  if [ ! -x "$BIN_DIR/$program" ]; then
    echo "$program is not built; skipped."
    exit 0
  fi
done
data="$WORK_DIR/audit-report-form"
if ! "$BIN_DIR/taxcalc_demo" "$data" >/dev/null; then
  echo "(the tax data set could not be made)"
  exit 0
fi
mkdir -p "$data/toolkitout" "$data/exe"
printf '[TOOLKIT]\nTOOLKITOUT=%s\nTOOLKITEXE=%s\n' "$data/toolkitout" "$data/exe" >>"$data/QLTTAX.INI"
cp "$SAMPLES_DIR"/tax/audit/{taxstapd,parm030} "$data/in/"
export WINDIR="$data" BT_PROCDIR="$data"
if (cd "$data" && "$BIN_DIR/audit_report_run" 2>/dev/null); then
  ls "$data/toolkitout" | sed 's/^/  /'
  echo "--- $data/toolkitout/tax030.1"
  tr -d '\f\r' <"$data/toolkitout/tax030.1" | head -12
else
  echo "(the audit report did not complete)"
fi
exit 0
