#!/bin/sh
# The relink kit links a working stub: run.sh KIT QT BUILD_DIR
# links the kit's objects against the static Qt QT, puts the new link.lkx
# beside a copy of the compiler, and runs a program compiled with it.
set -eu
kit=$1 qt=$2 build=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp -R "$kit" "$work/kit"
QT=$qt sh "$work/kit/link.sh" >"$work/link.log" 2>&1 || { cat "$work/link.log" >&2; echo "relink kit: link.sh failed" >&2; exit 1; }
mkdir "$work/bin"
cp "$build/QOR" "$work/kit/link.lkx" "$work/bin/"
printf 'Sub MAIN\r\n  QOR.show\r\n  QOR.XEND\r\nEnd Sub\r\n' >"$work/bin/demo.qor"
"$work/bin/QOR" "$work/bin/demo.qor" >/dev/null
status=0
QT_QPA_PLATFORM=offscreen "$work/bin/demo.EXE" || status=$?
[ $status -eq 0 ] || { echo "relink kit: a program on the relinked stub ended with status $status" >&2; exit 1; }
readelf -d "$work/bin/link.lkx" | grep -q 'no dynamic section' || { echo "relink kit: the relinked stub is dynamic" >&2; exit 1; }
echo "relink kit: linked a static stub that runs a program"
