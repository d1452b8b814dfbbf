#!/usr/bin/env bash
# Kills the compiler, the decompiler and the editor's Save with SIGKILL at random
# moments while they write a large output, and checks after every kill that each output is either
# the whole old file or the whole new one, and that nothing the kill left behind
# can be taken for a real file: a leftover may only be a hidden ".qor-save-"
# file, and then it holds complete contents.
#
#   kill_while_writing.sh QOR QOR_DC EDITOR_SAVE [ROUNDS]
#
# EDITOR_SAVE opens a file in the editor window and saves it with Ctrl+S,
# reading the Save box's answer from standard input (editor/tests/savebykeys.cpp).

set -euo pipefail
compiler=$1
decompiler=$2
editor_save=$3
rounds=${4:-20}

work=$(mktemp -d)
said=$(mktemp) # what the program being killed printed
trap 'rm -rf "$work" "$said"' EXIT
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Two sources of the same size that differ all through, large enough that
# writing the program (eight digits per source byte) takes a noticeable time.
make_source() { # NAME LETTER
    awk -v letter="$2" 'BEGIN { line = "MsgBox \"" ; for (i = 0; i < 60; i++) line = line letter; line = line "\"";
                              for (i = 0; i < 60000; i++) print line }' > "$1"
}
make_source a.src A
make_source b.src B

# The QOR compiler's link.lkx sits next to it; copy both so the outputs land here.
cp "$compiler" QOR
cp "$(dirname "$compiler")/link.lkx" link.lkx

compile() { cp "$1" prog.QOR && ./QOR prog.QOR; }
compile a.src && cp prog.EXE a.exe
compile b.src && cp prog.EXE b.exe

decompile() { QOR_DIALOGS=stderr "$decompiler" <<< "$work/dc/prog.EXE" 2> /dev/null; }
mkdir dc
cp a.exe dc/prog.EXE && decompile && cp dc/prog.QOR a.qor && cp dc/prog_BIN.TXT a.bin
rm dc/prog.QOR dc/prog_BIN.TXT && cp b.exe dc/prog.EXE && decompile && cp dc/prog.QOR b.qor && cp dc/prog_BIN.TXT b.bin

# Microseconds a whole run takes, so that kills land all over it.
duration() { # COMMAND...
    local start end
    start=$(date +%s%N)
    "$@" > /dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

is_one_of() { # FILE REFERENCE...
    local file=$1
    shift
    for reference in "$@"; do
        cmp -s "$file" "$reference" && return 0
    done
    return 1
}

check_folder() { # FOLDER WHAT ALLOWED-NAME... -- REFERENCE...
    local folder=$1 what=$2
    shift 2
    local allowed=() references=()
    while [[ $1 != -- ]]; do allowed+=("$1"); shift; done
    shift
    references=("$@")
    for file in "$folder"/* "$folder"/.[!.]*; do
        [[ -e $file ]] || continue
        local name=${file##*/}
        case " ${allowed[*]} " in *" $name "*) continue ;; esac
        [[ $name == .qor-save-* ]] || fail "$what: unexpected file $name"
        is_one_of "$file" "${references[@]}" || fail "$what: leftover $name is incomplete ($(stat -c %s "$file") bytes)"
        leftovers=$((leftovers + 1))
        rm -f "$file"
    done
}

# True while PID has a temporary file open in FOLDER: a hidden ".qor-save-"
# file, or an unnamed one (shown as "FOLDER/#inode (deleted)").
writing_in() { # PID FOLDER
    ls -l /proc/"$1"/fd 2> /dev/null | grep -qF -e " $2/.qor-save-" -e " $2/#"
}

# Starts the program itself in the background (not a shell around it, which
# would take the kill instead) and kills it. Even rounds kill anywhere within
# SPAN microseconds of the start; odd rounds wait until the output is being
# written (or, when WAIT_FOR names a check, until it says the program is about
# to write) and kill within the next WRITE_SPAN microseconds (a fiftieth of a
# second: on a fast machine the compiler writes its program in a few tens of
# milliseconds), so that many kills land in the middle of writing.
kill_at_random() { # ROUND SPAN FOLDER INPUT COMMAND...
    local round=$1 span=$2 folder=$3 input=$4
    shift 4
    QOR_DIALOGS=stderr "$@" <<< "$input" > "$said" 2>&1 &
    local pid=$!
    if ((round % 2)); then
        until ${WAIT_FOR:-writing_in} "$pid" "$folder" || ! kill -0 "$pid" 2> /dev/null; do sleep 0.002; done
        span=${WRITE_SPAN:-20000}
    fi
    local delay=$((RANDOM * RANDOM % span))
    sleep "$(printf '%d.%06d' $((delay / 1000000)) $((delay % 1000000)))"
    writing_in "$pid" "$folder" && mid_write=$((mid_write + 1))
    kill -KILL "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
}

leftovers=0
mid_write=0
span=$(duration compile b.src)
cp a.src prog.QOR && ./QOR prog.QOR
for ((round = 0; round < rounds; round++)); do
    source=$([[ $((round % 2)) == 0 ]] && echo b.src || echo a.src)
    cp "$source" prog.QOR
    kill_at_random "$round" "$span" "$work" "" ./QOR prog.QOR
    is_one_of prog.EXE a.exe b.exe || fail "compiler round $round: prog.EXE is neither the old nor the new program ($(stat -c %s prog.EXE) bytes)"
    check_folder . "compiler round $round" QOR link.lkx prog.QOR prog.EXE a.src b.src a.exe b.exe a.qor b.qor a.bin b.bin dc -- a.exe b.exe
done

# The decompiler replaces an output whose bytes differ only when told to, and
# its boxes on a terminal take their default answer, which keeps the file. So
# each round finds the source it will write already there, which it replaces
# without a question, and no payload file, which it makes: the one must stay
# whole, the other be missing or whole.
span=$(duration decompile)
for ((round = 0; round < rounds; round++)); do
    program=$([[ $((round % 2)) == 0 ]] && echo a || echo b)
    cp "$program.exe" dc/prog.EXE && cp "$program.qor" dc/prog.QOR && rm -f dc/prog_BIN.TXT
    kill_at_random "$round" "$span" "$work/dc" "$work/dc/prog.EXE" "$decompiler"
    is_one_of dc/prog.QOR a.qor b.qor || fail "decompiler round $round: prog.QOR is neither the old nor the new source"
    [[ ! -e dc/prog_BIN.TXT ]] || is_one_of dc/prog_BIN.TXT a.bin b.bin ||
        fail "decompiler round $round: prog_BIN.TXT is not the whole of the digits"
    check_folder dc "decompiler round $round" prog.EXE prog.QOR prog_BIN.TXT -- a.qor b.qor a.bin b.bin
done

# The editor opens one source and saves it over the other, which it must
# replace whole: the sources hold nothing the editor writes differently.
mkdir ed
save_in_editor() { QOR_DIALOGS=stderr "$editor_save" "$work/ed/new.qor" <<< "$work/ed/prog.qor" > /dev/null 2>&1; }
cp a.src ed/prog.qor && cp b.src ed/new.qor && save_in_editor
cmp -s ed/prog.qor b.src || fail "the editor does not save the source it opened unchanged"
span=$(duration save_in_editor)
editor_mid_write=$mid_write
# The editor writes for a moment only, after a long load: odd rounds wait for
# the Save box and kill within the Save that follows it (taking the text out
# of the editor, encoding it, writing it).
save_asked() { grep -q "Enter FileName To Save" "$said"; }
WAIT_FOR=save_asked WRITE_SPAN=400000
for ((round = 0; round < rounds; round++)); do
    old=$([[ $((round % 2)) == 0 ]] && echo a.src || echo b.src)
    new=$([[ $((round % 2)) == 0 ]] && echo b.src || echo a.src)
    cp "$old" ed/prog.qor && cp "$new" ed/new.qor
    kill_at_random "$round" "$span" "$work/ed" "$work/ed/prog.qor" "$editor_save" "$work/ed/new.qor"
    is_one_of ed/prog.qor a.src b.src || fail "editor round $round: prog.qor is neither the old nor the new source ($(stat -c %s ed/prog.qor) bytes)"
    check_folder ed "editor round $round" prog.qor new.qor -- a.src b.src
done
editor_mid_write=$((mid_write - editor_mid_write))

echo "$rounds kills each in the compiler, the decompiler and the editor's Save, $mid_write of them while writing" \
     "($editor_mid_write in the editor); $leftovers complete hidden leftovers"
((mid_write >= rounds / 2)) || fail "too few kills landed while writing to test anything"
