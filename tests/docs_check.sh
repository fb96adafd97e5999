#!/usr/bin/env bash
# The documentation and the Pascal unit are made from include/zincaro.h:
# each must be what the header makes now, and the unit must compile with a
# host's first lines.
#   tests/docs_check.sh docs|pascal WORK_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
case $1 in
  docs)
    python3 "$root/tools/gen_docs.py" --check ;;
  pascal)
    python3 "$root/tools/gen_pascal.py" --check
    command -v fpc >/dev/null || { echo "fpc is missing: run tools/bootstrap.sh"; exit 1; }
    mkdir -p "$2"
    fpc -Mdelphi -Cn -vew -FU"$2" -FE"$2" -Fu"$root/bindings/pascal" \
        "$root/bindings/pascal/zincaro_check.pas" ;;
esac
