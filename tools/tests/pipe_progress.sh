#!/bin/sh
# Output shows through a pipe while the script still runs: the reader must see
# the script's first line before the script ends, which the script only does
# once the reader has answered (pipe_progress.vbs).
#   pipe_progress.sh QOR_CS DIR/pipe_progress.vbs
host=$1
script=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
marker=$scratch/seen
"$host" "$script" "$marker" | {
    IFS= read -r first
    [ "$first" = ready ] && : >"$marker"
    cat >"$scratch/rest"
}
if ! grep -qx released "$scratch/rest"; then
    echo "the first line did not arrive while the script ran; it printed:"
    cat "$scratch/rest"
    exit 1
fi
