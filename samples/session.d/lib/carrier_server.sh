# Sourced by the rate servers' steps: the programs and test peers they use, the shipping server
# they reach through the local manager's pipe, the server started and stopped in a folder of its
# own, and the sample package's ship date and consignee.
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
hub_script="$source_dir/shipping/client/dravenpo/tests/fake_hub.py"
client="$source_dir/shipping/ups/pkgquote/tests/pkgquote_client.py"
hub_pid="" server_pid=""
finish() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  [ -n "$hub_pid" ] && kill "$hub_pid" 2>/dev/null
  wait 2>/dev/null
}
trap finish EXIT

# Ends the step (as skipped, saying WHAT is not built) unless the server and its seeder run, the
# module (when named) is there and python3 is: WHAT SERVER SEEDER [MODULE].
require_server() {
  if [ ! -x "$2" ] || [ ! -x "$3" ] || { [ $# -ge 4 ] && [ ! -e "$4" ]; } || ! command -v python3 >/dev/null; then
    echo "$1 is not built; skipped."
    exit 0
  fi
}

# The seed data written by SEEDER into DIR with its options; else the step ends.
seed_or_stop() {
  local seeder="$1" dir="$2"
  shift 2
  if ! "$seeder" "$dir" "$@" >/dev/null 2>&1; then
    echo "(the seed data could not be written)"
    exit 0
  fi
}

# True when the shipping server's step left SHIPHUB running: the object namespace becomes its own.
join_shiphub() {
  [ -e "$WORK_DIR/shiphub.pids" ] || return 1
  OBJECT_NAMESPACE=$(cat "$WORK_DIR/shiphub.namespace")
  export OBJECT_NAMESPACE
}

# The fake shipping server on the local manager's pipe, its files in DIR.
start_fake_hub() {
  python3 "$hub_script" --pipe-dir "$PIPE_DIR" --pipe vxm --ready "$1/hub.ready" --log "$1/hub.log" \
    --shipper 1:ACME --shipper 2:GLOBEX &
  hub_pid=$!
  for _ in $(seq 50); do [ -e "$1/hub.ready" ] && break; sleep 0.1; done
}

# SERVER run in DIR/data, its log DIR/server.out, until it is ready or has failed.
start_server() {
  (cd "$2/data" && exec env -u DISPLAY -u WAYLAND_DISPLAY "$1" -d 2) >"$2/server.out" 2>&1 &
  server_pid=$!
  for _ in $(seq 100); do
    grep -q "Ready\.\.\.\|Fatal Error" "$2/server.out" 2>/dev/null && break
    sleep 0.1
  done
}

# Ends the step unless the server in DIR said it is ready: DIR NAME.
require_ready() {
  if ! grep -q "Ready\.\.\." "$1/server.out"; then
    echo "($2 did not start)"
    exit 0
  fi
}

# SIGTERM, then the last line of the log in DIR once the server is gone.
stop_server() {
  kill -TERM "$server_pid" 2>/dev/null
  for _ in $(seq 100); do kill -0 "$server_pid" 2>/dev/null || break; sleep 0.1; done
  server_pid=""
  tail -n 1 "$1/server.out" | sed 's/^/  | /'
}

# Monday 28 December 2026 as a day number from 1 January 1980 in the high 16 bits.
day=$(( ($(date -u -d 2026-12-28 +%s) - $(date -u -d 1980-01-01 +%s)) / 86400 + 1 ))
ship_date=$(( day * 65536 ))
x='\u00d7'  # the address token's field end
# The address token of a consignee in Chicago, with the contact named.
chicago_address() {
  echo "60601${x}998${x}Consignee${x}${1:-}${x}100 Main St${x}${x}Chicago${x}IL${x}${x}${x}0${x}606010000${x}"
}

# Requests to the server's pipe (PKGQUOTE's unless server_pipe names another); one reply a line.
server_pipe=""
ask() { timeout 30 python3 "$client" --pipe-dir "$PIPE_DIR" ${server_pipe:+--pipe "$server_pipe"} "$@"; }
