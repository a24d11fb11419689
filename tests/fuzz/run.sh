#!/usr/bin/env bash
# Runs fuzz targets on their seed corpora: run.sh BUILD_DIR SECONDS TARGET...
# Each target runs SECONDS seconds on a scratch copy of tests/fuzz/corpus/<target>; a crash, a
# broken property, a leak of time (5 s for one input) or of memory fails the run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$1 seconds=$2
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=()
for t in "$@"; do
  mkdir -p "$scratch/$t"
  if [[ -d "$here/corpus/$t" ]]; then cp -r "$here/corpus/$t/." "$scratch/$t/"; fi
  echo "== fuzz_$t (${seconds}s)"
  if ! "$bin/fuzz_$t" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=65536 \
       -artifact_prefix="$scratch/$t-" "$scratch/$t" >"$scratch/$t.log" 2>&1; then
    tail -n 40 "$scratch/$t.log"
    failed+=("$t")
  else
    grep -E "^Done|#[0-9]+.*DONE" "$scratch/$t.log" | tail -n 1 || true
  fi
done
if ((${#failed[@]})); then
  echo "fuzz targets failed: ${failed[*]}" >&2
  exit 1
fi
