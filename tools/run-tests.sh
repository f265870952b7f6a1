#!/bin/sh
# Installs what is missing, checks the formatting, builds everything with the
# address and undefined behaviour sanitizers (a warning fails the build) and
# runs every test: on the embedded database and, in a throw-away PostgreSQL
# cluster that pg_virtualenv starts and removes, on PostgreSQL.
set -e
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/check-format.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DOVO_SANITIZE=ON -DOVO_WERROR=ON >/dev/null
cmake --build build-test -j"$(nproc)"
cd build-test
# Qt and the fonts keep caches for the life of the process; only real errors count.
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
if command -v pg_virtualenv >/dev/null 2>&1; then
    # Durability is not what the tests are about: a cluster without fsync is faster.
    pg_virtualenv -t -o fsync=off -o synchronous_commit=off -o full_page_writes=off \
        ctest --output-on-failure -j"$(nproc)" "$@"
else
    echo "pg_virtualenv not found: the PostgreSQL rows of the tests are skipped" >&2
    ctest --output-on-failure -j"$(nproc)" "$@"
fi
