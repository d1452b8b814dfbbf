#!/bin/sh
# Runs one golden script through the console host and compares what it prints.
#   run_golden.sh QOR_CS DIR/NAME.vbs
# NAME.out is the expected standard output; NAME.err, when present, the expected
# standard error; NAME.exit, when present, the expected exit status (else 0);
# NAME.stack, when present, the native stack size to run with (KiB, ulimit -s);
# NAME.args, when present, the script's arguments, one per line;
# NAME.stdin, when present, what the script reads on standard input (else nothing).
host=$1
script=$2
dir=$(dirname "$script")
name=$(basename "$script" .vbs)
cd "$dir" || exit 2
out=$(mktemp) err=$(mktemp)
input=/dev/null
[ -f "$name.stdin" ] && input=$name.stdin
trap 'rm -f "$out" "$err"' EXIT
(
    [ -f "$name.stack" ] && ulimit -s "$(cat "$name.stack")"
    if [ -f "$name.args" ]; then
        # One argument per line, spaces and all.
        set --
        while IFS= read -r arg || [ -n "$arg" ]; do set -- "$@" "$arg"; done <"$name.args"
        exec "$host" "$name.vbs" "$@"
    fi
    exec "$host" "$name.vbs"
) >"$out" 2>"$err" <"$input"
status=$?
expected_status=0
[ -f "$name.exit" ] && expected_status=$(cat "$name.exit")
fail=0
if ! diff -u "$name.out" "$out"; then
    echo "stdout differs"; fail=1
fi
if [ -f "$name.err" ] && ! diff -u "$name.err" "$err"; then
    echo "stderr differs"; fail=1
fi
if [ "$status" != "$expected_status" ]; then
    echo "exit status $status, expected $expected_status"; fail=1
fi
exit $fail
