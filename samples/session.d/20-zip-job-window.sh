#!/usr/bin/env bash
# The zip job window's logic without a display, over the toolkit library, POSTLOAD and POSTLIST,
# as a user runs it from the window: the sample postal data loaded into the ZIP master file with
# the load card as it stands (kind 115, California left out; the load writes no listing), then the
# ZIP code directory report (kind 117) run under its lock file in TOOLKITEXE, its listing given
# the first free numbered name in TOOLKITOUT. Boxes take their default answers.
set -u
source "$(dirname "$0")/lib/toolkit_config.sh"
require_programs zip_job
toolkit_config zip-job-window zip
cat >"$config/windows/QLTZIP.INI" <<INI
[QLTZIP]
ZIPIN=$config/zip
ZIPOUT=$config/zip
INI
cp "$SAMPLES_DIR"/zip/{zipstapd,zipvalzp,zpexseq,zipseq,cntyseq} "$SAMPLES_DIR"/zip-jobs/{parmz010,parmz050} \
  "$config/zip/"
# The toolkit library checks the cards' states against the tax state table.
cp "$SAMPLES_DIR"/zip/zipstapd "$config/in/taxstapd"
echo "--- kind 115, Load ZIP Master File"
(cd "$config" && "$BIN_DIR/zip_job" 115 2>/dev/null) || echo "(the zip master load did not complete)"
echo "--- kind 117, ZIP Code Directory Report"
if (cd "$config" && "$BIN_DIR/zip_job" 117 2>/dev/null); then
  show_listing zip050.0 12 " (head)"
else
  echo "(the zip code directory report did not complete)"
fi
exit 0
