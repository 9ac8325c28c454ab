#!/usr/bin/env bash
# The product master form's report without a display: the sample product file loaded with TAX006,
# then the form's logic in its report mode over the toolkit library and QLTREPRT, as a user runs
# it from the form: the card stored, TAX008 run under its lock file in TOOLKITEXE, and the listing
# given the first free numbered name in TOOLKITOUT. Boxes take their default answers.
set -u
source "$(dirname "$0")/lib/toolkit_config.sh"
require_programs product_report taxjob
toolkit_config product-report
cp "$SAMPLES_DIR"/tax/jobs/{taxstapd,prodseq,parm006,parm008,proddesc} "$config/in/"
run_report_form product_report TAX006 tax008.0 "product report"
exit 0
