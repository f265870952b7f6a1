#!/bin/sh
# Builds the fuzz targets of bench/ for libFuzzer with clang in build-fuzz/
# (every library instrumented, with the address and undefined behaviour
# sanitizers) and runs each on its seeds for a while. The seeds are
# bench/corpus/<target> and the demo reports or scripts; what the fuzzer
# adds goes to build-fuzz/corpus/<target>, so a later run goes on from there.
# A crash stops the run with its input in build-fuzz/findings/: once fixed,
# it belongs in bench/corpus/<target>.
#
#   tools/fuzz-libfuzzer.sh [seconds per target] [target...]
#
# The targets are fuzz_formula (formulas and report files) and fuzz_script
# (preparatory scripts and parameter values); 20 seconds each by default.
set -e
cd "$(dirname "$0")/.."
seconds=${1:-20}
[ $# -gt 0 ] && shift
targets=${*:-fuzz_formula fuzz_script}

tools/install-deps.sh
# clang and libFuzzer's runtime, which only this build needs.
missing=""
for p in clang libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -q
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOVO_LIBFUZZER=ON >/dev/null
for t in $targets; do
    cmake --build build-fuzz -j"$(nproc)" --target "${t}_libfuzzer"
done

# Qt keeps caches for the life of the process; only real errors count.
export ASAN_OPTIONS=detect_leaks=0
mkdir -p build-fuzz/findings
for t in $targets; do
    work=build-fuzz/corpus/$t
    demo=build-fuzz/seeds/$t
    mkdir -p "$work" "$demo"
    case $t in
    fuzz_formula) cp db/program/Report/*.rpt "$demo"/ ;;
    fuzz_script) cp db/program/Report/*.sql "$demo"/ ;;
    esac
    echo "== $t, $seconds s"
    build-fuzz/bench/"${t}_libfuzzer" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix=build-fuzz/findings/"$t"- \
        "$work" bench/corpus/"$t" "$demo" 2>build-fuzz/"$t".log ||
        { tail -n 60 build-fuzz/"$t".log; echo "$t found a fault; its input is in build-fuzz/findings/"; exit 1; }
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)|^Done' build-fuzz/"$t".log || true
done
