#!/bin/sh
# Runs the training scripts under an instrumented QOR_CS, which writes the
# engine's profile into PROFILE_DIR (see cmake/QorProfileGuided.cmake).
#   train.sh QOR_CS PROFILE_DIR
# Trains again only when QOR_CS or a training script is newer than the last run.
set -eu
host=$1
dir=$2
stamp=$dir/trained.stamp
here=$(cd "$(dirname "$0")" && pwd)
if [ -f "$stamp" ] && [ "$stamp" -nt "$host" ] && [ -z "$(find "$here" -newer "$stamp")" ]; then
    exit 0
fi
mkdir -p "$dir"
rm -f "$dir"/*.gcda "$stamp"
cd "$here"
for script in *.vbs; do
    if ! "$host" "$script" >/dev/null; then
        echo "train.sh: training script $script failed" >&2
        exit 1
    fi
done
touch "$stamp"
