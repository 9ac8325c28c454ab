#!/usr/bin/env bash
# The end of the shipping server's part of the session: SHIPHUB's register as the rate server's
# step left it, then the listener, the local manager and SHIPHUB ended.
set -u
pids="$WORK_DIR/shiphub.pids"
out="$WORK_DIR/shiphub/server.out"
if [ ! -e "$pids" ]; then
  echo "SHIPHUB did not run; nothing to end."
  exit 0
fi
grep "Registered:\|Unregistered:" "$out" | sed 's/^/  | /'
for pid in $(tac "$pids"); do
  kill -TERM "$pid" 2>/dev/null
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
done
rm -f "$pids"
tail -n 1 "$out" | awk '{ print "  | " $0 }'
exit 0
