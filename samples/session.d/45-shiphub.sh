#!/usr/bin/env bash
# The shipping server: SHIPHUB started first, with the shippers the rate server uses, asked for
# its version, commitments and a system number; then the local manager's stand-in on "vxm",
# relaying to it as the manager program, and the announcement listener. They keep running for
# the rate server's step; 55-shiphub-end.sh shows SHIPHUB's register and ends them.
set -u
server="$BIN_DIR/SHIPHUB"
manager="$BIN_DIR/manager_standin"
listener="$BIN_DIR/announce_listener"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
client="$source_dir/shipping/servers/shiphub/tests/hub_client.py"
if [ ! -x "$server" ] || [ ! -x "$manager" ] || [ ! -x "$listener" ] || ! command -v python3 >/dev/null; then
  echo "SHIPHUB is not built; skipped."
  exit 0
fi

hub="$WORK_DIR/shiphub"
mkdir -p "$hub/data"
pids="$WORK_DIR/shiphub.pids"
# One namespace of shared objects for the servers of this machine, so that announcements reach them.
export OBJECT_NAMESPACE="session-ship-$PPID"
echo "$OBJECT_NAMESPACE" >"$WORK_DIR/shiphub.namespace"

wait_for() {  # file, text
  for _ in $(seq 150); do
    grep -q "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

(cd "$hub/data" && exec env -u DISPLAY -u WAYLAND_DISPLAY "$server" -d 2 -p 0) >"$hub/server.out" 2>&1 &
echo $! >>"$pids"
wait_for "$hub/server.out" "Ready\.\.\.\|Fatal Error"
grep -v '^ *$' "$hub/server.out" | sed 's/^/  | /'
if ! grep -q "Ready\.\.\." "$hub/server.out"; then
  echo "(SHIPHUB did not start)"
  exit 0
fi

x='\u00d7'  # the address token's field end
address() {  # company
  printf '60601%s998%s%s%sShipping%s100 Main St%s%sChicago%sIL%s%s3125550100%s0%s0%s' "$x" "$x" "$1" "$x" "$x" "$x" \
    "$x" "$x" "$x" "$x" "$x" "$x" "$x"
}
ask() { timeout 30 python3 "$client" --pipe-dir "$PIPE_DIR" "$@"; }
echo "Requests: ADD SHIPPER ACME, ADD SHIPPER GLOBEX, ENUM VERSION, ENUM COMMITMENT, QUERY SYSNBR 1"
ask '[[242,""],[220,""],[342,"'"$(address ACME)"'"],[288,"ACME"]]' \
  '[[242,""],[220,""],[342,"'"$(address GLOBEX)"'"],[288,"GLOBEX"]]' '[[72,""],[90,""]]' '[[72,""],[215,""]]' \
  '[[158,""],[84,"1"]]' >"$hub/replies.out" 2>&1 || echo "(the requests did not complete)"
n=0
for request in "ADD SHIPPER" "ADD SHIPPER" "ENUM VERSION" "ENUM COMMITMENT" "QUERY SYSNBR"; do
  n=$((n + 1))
  line=$(sed -n "${n}p" "$hub/replies.out" | tr '\t' '\n')
  case "$request" in
    "ADD SHIPPER") echo "  $request: CODE $(echo "$line" | sed -n 's/^152=//p')  ID $(echo "$line" | sed -n 's/^118=//p')" ;;
    "ENUM VERSION") echo "  $request: ID $(echo "$line" | sed -n 's/^118=//p')" ;;
    "ENUM COMMITMENT") echo "  $request: $(echo "$line" | grep -c '^118=') commitments, the last $(echo "$line" | sed -n 's/^119=//p' | tail -n 1)" ;;
    *) echo "  $request: VALUE $(echo "$line" | sed -n 's/^166=//p')" ;;
  esac
done

"$manager" --local-manager --relay >"$hub/manager.out" 2>&1 &
echo $! >>"$pids"
if wait_for "$hub/manager.out" "registered with the shipping server"; then
  echo "The local manager's pipe \"vxm\" relays to SHIPHUB."
else
  echo "(the local manager did not register)"
fi
"$listener" >"$hub/listener.out" 2>&1 &
echo $! >>"$pids"
wait_for "$hub/listener.out" "registered with the shipping server" || echo "(the listener did not register)"
grep "Registered:" "$hub/server.out" | sed 's/^/  | /'
exit 0
