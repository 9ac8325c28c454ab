#!/usr/bin/env bash
# Update files: the sample company of the NEXBASE step leaves its installation as a base update
# file, is merged into a second, empty installation and printed there in a company profile report.
set -u
demo="$BIN_DIR/update_demo"
from="$WORK_DIR/nexbase"
if [ ! -x "$demo" ] || [ ! -f "$from/QLTTAX.INI" ]; then
  echo "update_demo or the NEXBASE step's installation is missing; skipped."
  exit 0
fi
to="$WORK_DIR/second"
mkdir -p "$to/in" "$to/out" "$to/audit"
printf '[QLTTAX]\nQLTIN=%s\nQLTOUT=%s\nQLTAUDIT=%s\n' "$to/in" "$to/out" "$to/audit" > "$to/QLTTAX.INI"
cp "$from/in/taxstapd" "$SAMPLES_DIR/tax/nexdesc" "$SAMPLES_DIR/tax/txlocadm" "$SAMPLES_DIR/tax/txnexadm" "$to/in/"
"$demo" base "$from" SAMPLE01 || echo "(the base update did not complete)"
cp "$from/in/SAMPLE01.nex0.000" "$to/in/" 2>/dev/null || { echo "(no base update file)"; exit 0; }
"$demo" merge "$to" SAMPLE01.nex0.000 SAMPLE01 || echo "(the merge did not complete)"
echo "Update files in the second installation: $(cd "$to/in" && ls SAMPLE01.* | tr '\n' ' ')"
exit 0
