# Sourced by the toolkit's steps: the programs a step needs, and a scratch configuration of the
# toolkit under one folder of the session's work directory.

# Ends the step (as skipped) unless each program is built.
require_programs() {
  local program
  for program in "$@"; do
    if [ ! -x "$BIN_DIR/$program" ]; then
      echo "$program is not built; skipped."
      exit 0
    fi
  done
}

# config: $WORK_DIR/NAME, with the toolkit's folders and those named after it, and QLTTAX.INI in
# its windows folder naming them; WINDIR and BT_PROCDIR point into it.
toolkit_config() {
  config="$WORK_DIR/$1"
  shift
  local dir
  for dir in windows in out temp audit "$@" toolkitout exe; do mkdir -p "$config/$dir"; done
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
  export WINDIR="$config/windows" BT_PROCDIR="$config"
}

# The listings in TOOLKITOUT, then the head of one of them: LISTING LINES [what the heading adds].
show_listing() {
  ls "$config/toolkitout" | sed 's/^/  /'
  echo "--- $config/toolkitout/$1${3:-}"
  tr -d '\f' <"$config/toolkitout/$1" | head -"$2"
}

# A report form's program as the user runs it from the form, after its file was loaded by a tax job:
# PROGRAM JOB LISTING WHAT (what the failure message names).
run_report_form() {
  (cd "$config" && "$BIN_DIR/taxjob" QLTINSTL "$2" >/dev/null 2>&1) || echo "($2 did not complete)"
  if (cd "$config" && "$BIN_DIR/$1" 2>/dev/null); then
    show_listing "$3" 20
  else
    echo "(the $4 did not complete)"
  fi
}
