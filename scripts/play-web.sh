#!/usr/bin/env bash
# Builds the page and serves it on this computer; prints its address to open
# in a browser. A port may be given (8000 when not).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build-web.sh" "$root/build/web"
exec node "$root/scripts/serve-web.mjs" "$root/build/web" "${1:-8000}"
