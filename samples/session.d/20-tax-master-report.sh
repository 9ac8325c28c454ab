#!/usr/bin/env bash
# The tax master form's report without a display: the sample tax master file loaded with TAX021
# (its card parm021 leaves New York out), then the form's logic in its report mode over the
# toolkit library and QLTREPRT, as a user runs it from the form: the card parm022 stored, TAX022
# run under its lock file in TOOLKITEXE, and the listing given the first free numbered name in
# TOOLKITOUT. Boxes take their default answers.
set -u
source "$(dirname "$0")/lib/toolkit_config.sh"
require_programs tax_master_report taxjob
toolkit_config tax-master-report
cp "$SAMPLES_DIR"/tax/jobs/{taxstapd,newmast,parm021,parm022} "$config/in/"
run_report_form tax_master_report TAX021 tax022.0 "tax master report"
exit 0
