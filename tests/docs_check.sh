#!/usr/bin/env bash
# The documentation and the Pascal unit are made from include/zincaro.h:
# each must be what the header makes now, and the unit must compile with a
# host's first lines. The checker itself must notice what it is there for.
#   tests/docs_check.sh docs [CEF_TYPES_H]
#   tests/docs_check.sh pascal|checker WORK_DIR
# CEF_TYPES_H, CEF's own include/internal/cef_types.h where a distribution is
# at hand, is what the values of the enumeration page are checked against.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# Copies what the docs are made from into $1, a tree the checker can run in.
copy_sources() {
  rm -rf "$1"
  mkdir -p "$1/engine/include/internal"
  cp -r "$root/tools" "$root/include" "$root/src" "$root/docs" "$root/bindings" \
        "$root/examples" "$root/README.md" "$1/"
  cp "$root/engine/include/internal/cef_types.h" "$1/engine/include/internal/"
}

case $1 in
  docs)
    python3 "$root/tools/gen_docs.py" --check ${2:+"--cef-types=$2"} ;;
  pascal)
    python3 "$root/tools/gen_pascal.py" --check
    command -v fpc >/dev/null || { echo "fpc is missing: run tools/bootstrap.sh"; exit 1; }
    mkdir -p "$2"
    fpc -Mdelphi -Cn -vew -FU"$2" -FE"$2" -Fu"$root/bindings/pascal" \
        "$root/bindings/pascal/zincaro_check.pas" ;;
  checker)
    # Each case: a file, a sed edit that breaks the docs or their sources,
    # and what the check must say about it, apart by " @@ ".
    cases=(
      "docs/threads-and-ownership.md @@ s/| 16–20 |/| 16–19 |/ @@ threads-and-ownership.md is not what"
      "docs/text-and-buffers.md @@ /ZincCookieSetCookie/d @@ text-and-buffers.md is not what"
      "src/net/cookie_manager_exports.cpp @@ s/FromUtf8(name)/FromAnsi(name)/ @@ text-and-buffers.md is not what"
      "docs/README.md @@ \$a [old](api/a-key-event-laid-out-as.md) @@ a link to nothing: docs/README.md"
      "docs/quickstart.md @@ s/(threads-and-ownership.md)/(threads-and-ownership.md#nowhere)/ @@ a link to nothing: docs/quickstart.md"
      "include/zincaro.h @@ s/^\*\* Binding\.$/** Binding. The library keeps its own copy./ @@ is not a title line"
      "include/zincaro.h @@ s|/\* 17, render \*/|/* 17, UI */| @@ docs/threads-and-ownership.md is not what"
      "include/zincaro.h @@ s|/\* 18, render \*/|/* 19, render */| @@ slot 18 (V8AccessorGet): its comment must be"
      "include/zincaro.h @@ s/cef_process_id_t/cef_process_kind_t/ @@ docs/api/cef-enumerations.md is not what"
    )
    work=$2/tree
    copy_sources "$work"
    python3 "$work/tools/gen_docs.py" --check >/dev/null ||
      { echo "the untouched copy fails the check"; exit 1; }
    failed=0
    for c in "${cases[@]}"; do
      file=${c%% @@ *}; rest=${c#* @@ }; edit=${rest%% @@ *}; expect=${rest#* @@ }
      copy_sources "$work"
      sed -i "$edit" "$work/$file"
      if cmp -s "$root/$file" "$work/$file"; then
        echo "case did not change $file: $edit"; failed=1; continue
      fi
      if out=$(python3 "$work/tools/gen_docs.py" --check 2>&1); then
        echo "not caught: $file: $edit"; failed=1
      elif ! grep -qF -- "$expect" <<<"$out"; then
        echo "caught otherwise: $file: $edit"; echo "$out" | tail -3; failed=1
      fi
    done
    rm -rf "$work"
    exit $failed ;;
esac
