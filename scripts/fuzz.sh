#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang in their own folder and runs each in turn.
#   scripts/fuzz.sh [SECONDS] [TARGET ...]
#   scripts/fuzz.sh --runs N [TARGET ...]
# SECONDS per target (default 60); TARGETs are names like "pack" or "font" (default: every target).
# --runs N is the short pass of `make test`: each target runs its seeds and its past findings, then N
# mutated inputs from a fixed random seed, in one process that stops at the first failure, so the pass
# is the same every time; nothing is kept.
# Seeds are read from tests/fuzz/corpus/<target>/ and never written; inputs a run finds go to
# build-fuzz/corpus/<target>/, failing inputs to build-fuzz/crashes/<target>-*, logs to
# build-fuzz/logs/<target>.log. Each target runs in libFuzzer's fork mode and goes on after a
# failure, so one run collects every kind of failure it meets. Reproduce one:
# build-fuzz/fuzz_<target> <input file> (MOZAIKA_FUZZ_LOG=1 shows the game's log).
# Exit status 1 when any target produced a failing input.
# Environment: FUZZ_BUILD (build folder), FUZZ_JOBS (parallel compile jobs, default: all cores).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD:-$root/build-fuzz}"
runs=
if [ "${1:-}" = --runs ]; then
  runs="${2:-}"
  shift 2 || true
  seconds=0
  if ! [[ "$runs" =~ ^[0-9]+$ ]]; then
    echo "usage: $0 --runs N [TARGET ...]" >&2
    exit 2
  fi
else
  seconds="${1:-60}"
  [ $# -gt 0 ] && shift
  if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
    echo "usage: $0 [SECONDS] [TARGET ...]" >&2
    exit 2
  fi
fi
# The random seed of the short pass: any fixed number makes it repeatable.
short_seed=1
# One input may run this long before it counts as a hang, seconds.
timeout_s=10
# Memory of the whole process, and so of one allocation, before it counts as a failure, MiB.
rss_mb=2048
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for src in "$root"/tests/fuzz/fuzz_*.cpp; do
    name="$(basename "$src" .cpp)"
    targets+=("${name#fuzz_}")
  done
fi

for tool in clang++ cmake; do
  if ! command -v "$tool" >/dev/null; then
    echo "fuzz: $tool is missing; run scripts/install-deps.sh" >&2
    exit 2
  fi
done
cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
builds=()
for t in "${targets[@]}"; do builds+=(--target "fuzz_$t"); done
cmake --build "$build" -j "${FUZZ_JOBS:-$(nproc)}" "${builds[@]}"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/fuzz/lsan.supp}"
mkdir -p "$build/crashes" "$build/logs"
failed=()
for t in "${targets[@]}"; do
  seeds="$root/tests/fuzz/corpus/$t"
  work="$build/corpus/$t"
  log="$build/logs/$t.log"
  mkdir -p "$work"
  [ -d "$seeds" ] || { echo "fuzz: no seeds for $t in $seeds" >&2; failed+=("$t"); continue; }
  # The fast unwinder (three times the inputs per second): no suppression needs a library's inner frames.
  asan="detect_leaks=1"
  if [ -n "$runs" ]; then
    # Short pass: a fresh, empty first corpus folder (libFuzzer writes there), seeds and findings read only.
    short="$build/short/$t"
    rm -rf "$short"
    mkdir -p "$short"
    sargs=(-seed="$short_seed" -runs="$runs" -timeout="$timeout_s" -rss_limit_mb="$rss_mb"
           -artifact_prefix="$build/crashes/$t-" -print_final_stats=1)
    [ -f "$root/tests/fuzz/dict/$t.dict" ] && sargs+=(-dict="$root/tests/fuzz/dict/$t.dict")
    corpora=("$short" "$seeds")
    [ -d "$root/tests/fuzz/findings/$t" ] && corpora+=("$root/tests/fuzz/findings/$t")
    rc=0
    start=$SECONDS
    ASAN_OPTIONS="${ASAN_OPTIONS:-$asan}" "$build/fuzz_$t" "${sargs[@]}" "${corpora[@]}" >"$log" 2>&1 || rc=$?
    rm -rf "$short"
    if [ "$rc" -ne 0 ]; then
      failed+=("$t")
      echo "fuzz: $t FAILED (exit status $rc); log: $log" >&2
      grep -m 1 -A 12 "ERROR\|FUZZ_CHECK\|runtime error" "$log" >&2 || tail -n 15 "$log" >&2
    else
      echo "fuzz: $t: $runs runs in $((SECONDS - start))s, $(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$') inputs/s, no failure"
    fi
    continue
  fi
  args=(-fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1
        -max_total_time="$seconds" -timeout="$timeout_s" -rss_limit_mb="$rss_mb"
        -artifact_prefix="$build/crashes/$t-")
  [ -f "$root/tests/fuzz/dict/$t.dict" ] && args+=(-dict="$root/tests/fuzz/dict/$t.dict")
  corpora=("$work")
  [ -d "$seeds" ] && corpora+=("$seeds")
  # Scratch folders of the target's processes; a process that fails cannot remove its own.
  scratch="$build/tmp/$t"
  rm -rf "$scratch"
  mkdir -p "$scratch"
  stamp="$build/logs/$t.start"
  touch "$stamp"
  echo "fuzz: $t for ${seconds}s"
  rc=0
  TMPDIR="$scratch" ASAN_OPTIONS="${ASAN_OPTIONS:-$asan}" "$build/fuzz_$t" "${args[@]}" "${corpora[@]}" >"$log" 2>&1 || rc=$?
  rm -rf "$scratch"
  found=$(find "$build/crashes" -name "$t-*" -newer "$stamp" | sort)
  if [ -z "$found" ] && [ "$rc" -ne 0 ]; then
    failed+=("$t")
    echo "fuzz: $t did not run (exit status $rc); log: $log" >&2
    tail -n 5 "$log" >&2
  elif [ -n "$found" ]; then
    failed+=("$t")
    echo "fuzz: $t FAILED with $(echo "$found" | wc -l) input(s); log: $log" >&2
    echo "$found" | head -n 5 | sed 's/^/  /' >&2
    grep -o 'oom/timeout/crash: [0-9/]*' "$log" | tail -n 1 | sed 's/^/  /' >&2 || true
    echo "  reproduce: $build/fuzz_$t $(echo "$found" | head -n 1)" >&2
  else
    echo "fuzz: $t: $(find "$work" -type f | wc -l) inputs in its corpus, no failure"
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
if [ -n "$runs" ]; then
  echo "fuzz: all ${#targets[@]} targets ran $runs inputs each without a failure"
else
  echo "fuzz: all ${#targets[@]} targets ran ${seconds}s without a failure"
fi
