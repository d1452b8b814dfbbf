#!/bin/sh
# A script that prints without end is stopped with SIGTERM (what Ctrl-C does
# with SIGINT): everything it printed must arrive, ending with a whole line, and
# the process must end as the signal ends it (status 143); the same for a
# script in the middle of one long regular expression match, or of a wait for
# a program it started.
#   stop_signal.sh QOR_CS
host=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cat >"$scratch/endless.vbs" <<'VBS'
Dim i, pad
pad = String(90, "x")
Do
    i = i + 1
    WScript.Echo "line " & i & " " & pad
Loop
VBS
: >"$scratch/out" # there before the loop below looks, however late the host starts
"$host" "$scratch/endless.vbs" >"$scratch/out" &
pid=$!
# Let it print well past one output buffer.
while [ "$(wc -c <"$scratch/out")" -lt 300000 ]; do sleep 0.05; done
kill -TERM "$pid"
wait "$pid"
status=$?
if [ "$status" -ne 143 ]; then
    echo "exit status $status, expected 143 (SIGTERM)"
    exit 1
fi
if [ "$(tail -c 1 "$scratch/out" | od -An -c | tr -d ' ')" != '\n' ]; then
    echo "the output ends in the middle of a line:"
    tail -c 200 "$scratch/out"
    exit 1
fi
bad=$(grep -cv '^line [0-9]* x\{90\}$' "$scratch/out")
if [ "$bad" -ne 0 ]; then
    echo "$bad lines are cut or damaged"
    exit 1
fi

# stops_quickly PID WHAT: the process, sent SIGTERM, must end within two
# seconds, as the signal ends it.
stops_quickly() {
    tries=0
    while kill -0 "$1" 2>/dev/null && [ $tries -lt 40 ]; do
        sleep 0.05
        tries=$((tries + 1))
    done
    if kill -0 "$1" 2>/dev/null; then
        kill -KILL "$1"
        echo "$2 went on for two seconds after SIGTERM"
        exit 1
    fi
    wait "$1"
    status=$?
    if [ "$status" -ne 143 ]; then
        echo "$2: exit status $status, expected 143 (SIGTERM)"
        exit 1
    fi
}

# A script inside one match that would backtrack for hours stops as quickly.
# (SIGTERM again: a job started with & in a script ignores SIGINT.)
cat >"$scratch/backtracking.vbs" <<'VBS'
Set re = New RegExp
re.Pattern = "(a+)+$"
WScript.Echo "matching"
WScript.Echo re.Test(String(60, "a") & "b")
VBS
: >"$scratch/out"
"$host" "$scratch/backtracking.vbs" >"$scratch/out" &
pid=$!
while ! grep -q matching "$scratch/out"; do sleep 0.05; done
sleep 0.3
kill -TERM "$pid"
stops_quickly "$pid" "a script in a long match"

# A script waiting for a program that WScript.Shell's Run started stops as
# quickly; the program itself runs on (it ends by itself).
cat >"$scratch/waiting.vbs" <<'VBS'
Set shell = CreateObject("WScript.Shell")
WScript.Echo "waiting"
WScript.Echo shell.Run("sleep 20", 0, True)
VBS
: >"$scratch/out"
"$host" "$scratch/waiting.vbs" >"$scratch/out" &
pid=$!
while ! grep -q waiting "$scratch/out"; do sleep 0.05; done
sleep 0.3
kill -TERM "$pid"
stops_quickly "$pid" "a script waiting for a program"
