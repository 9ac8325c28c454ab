#!/usr/bin/env bash
# The nexus database: a company written through NEXBASE, then one of its sale lines taxed by the
# engine, which reads the company's nexus from what NEXBASE wrote.
set -u
demo="$BIN_DIR/nexbase_demo"
if [ ! -x "$demo" ]; then
  echo "nexbase_demo is not built; skipped."
  exit 0
fi
"$demo" "$WORK_DIR/nexbase" "$SAMPLES_DIR/tax" || echo "(the NEXBASE demo did not complete)"
exit 0
