# The payment kit's self-test: a message block written and read back in each of its text forms,
# each step reported as the kit's message box (on the console, answered with its default).
set -euo pipefail
echo "tgxkit.so self-test (message blocks through their text forms):"
TGXKIT_LOG_DIR="$WORK_DIR" python3 - "$BIN_DIR/tgxkit.so" <<'PY' 2>&1 | grep -E '^\[TgxkitTest\]|^  ->' | sed 's/^/  /'
import ctypes, sys
ctypes.CDLL(sys.argv[1]).TgxkitTest()
PY
