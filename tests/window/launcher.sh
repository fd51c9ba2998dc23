#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop launcher (pelmaron-desktop) starts the program whatever happens to its first-run
# copies: a read-only home, a file where the working folder should be, a dangling link in
# place of a test file, a full disk. A failed copy is said on standard error and leaves no
# partial file; an empty or cut copy that an older launcher left is made again; the user's own
# files stay. The program is a stand-in that notes where it was started and with what, so no
# display is needed. A setup this machine cannot make (a mount, without root) is skipped with
# its reason.
set -euo pipefail
source_dir="$1"

scratch="$(mktemp -d)"
mounts=()
cleanup() {
    for mount in "${mounts[@]}"; do umount "$mount" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; exit 1; }

prefix="$scratch/prefix"
mkdir -p "$prefix/bin" "$prefix/share/pelmaron"
cp "$source_dir/packaging/pelmaron-desktop" "$prefix/bin/"
cp "$source_dir"/data/* "$prefix/share/pelmaron/"
cat >"$prefix/bin/pelmaron" <<'EOF'
#!/bin/sh
{ pwd; printf '%s\n' "$@"; } >"$PELMARON_STARTED"
EOF
chmod +x "$prefix/bin/pelmaron"
shipped=(proba1.txt proba2.txt proba3.txt tajekoztato.dat)

# Runs the launcher with HOME and XDG_DATA_HOME as given (an empty one unset); the program must
# have started. Standard error goes to $scratch/said.
launch() { # home data-home [arguments...]
    local home="$1" data="$2"
    shift 2
    rm -f "$scratch/started"
    local code=0
    (
        export HOME="$home" PELMARON_STARTED="$scratch/started"
        # The rest of the user's folders follow the home given, as on a desktop.
        unset XDG_STATE_HOME XDG_CONFIG_HOME XDG_CACHE_HOME
        if [ -n "$data" ]; then export XDG_DATA_HOME="$data"; else unset XDG_DATA_HOME; fi
        cd "$scratch"
        "$prefix/bin/pelmaron-desktop" "$@"
    ) 2>"$scratch/said" || code=$?
    [ "$code" -eq 0 ] || fail "the launcher ended with $code: $(cat "$scratch/said")"
    [ -e "$scratch/started" ] || fail "the launcher did not start the program: $(cat "$scratch/said")"
}
said() { grep -q "$1" "$scratch/said" || fail "standard error does not say \"$1\": $(cat "$scratch/said")"; }
quiet() { [ ! -s "$scratch/said" ] || fail "the launcher said: $(cat "$scratch/said")"; }
# Every shipped file in the folder is either missing or whole, and no temporary copy is left.
no_partial_copy() { # folder
    local name
    for name in "${shipped[@]}"; do
        [ ! -e "$1/$name" ] || cmp -s "$prefix/share/pelmaron/$name" "$1/$name" ||
            fail "$1/$name is a partial copy"
    done
    ! ls -A "$1" | grep -q '^\.pelmaron-desktop-copy' || fail "a temporary copy was left in $1"
}

# A first start: the shipped files are copied, the program runs there, and a file named
# relative to the caller's folder reaches it whole.
touch "$scratch/mine.txt"
launch "$scratch/home1" "" mine.txt
work="$scratch/home1/.local/share/pelmaron"
for name in "${shipped[@]}"; do cmp "$prefix/share/pelmaron/$name" "$work/$name"; done
[ "$(sed -n 1p "$scratch/started")" = "$work" ] || fail "started in $(sed -n 1p "$scratch/started")"
[ "$(sed -n 2p "$scratch/started")" = "$scratch/mine.txt" ] || fail "given $(sed -n 2p "$scratch/started")"
quiet

# Copies an older launcher left empty or cut are made again; the user's own file is kept.
echo "sajat" >"$work/proba1.txt"
: >"$work/proba3.txt"
head -c 100 "$prefix/share/pelmaron/tajekoztato.dat" >"$work/tajekoztato.dat"
launch "$scratch/home1" ""
[ "$(cat "$work/proba1.txt")" = sajat ] || fail "the user's own proba1.txt was overwritten"
cmp "$prefix/share/pelmaron/proba3.txt" "$work/proba3.txt"
cmp "$prefix/share/pelmaron/tajekoztato.dat" "$work/tajekoztato.dat"
quiet

# A file where the working folder should be: the program starts where it was called.
mkdir -p "$scratch/data2"
echo "not a folder" >"$scratch/data2/pelmaron"
launch "$scratch/home2" "$scratch/data2"
said "munkamappa"
[ "$(sed -n 1p "$scratch/started")" = "$scratch" ] || fail "started in $(sed -n 1p "$scratch/started")"

# A dangling link at proba1.txt stays as it is; the other files are copied.
mkdir -p "$scratch/data3/pelmaron"
ln -s "$scratch/nowhere/proba1.txt" "$scratch/data3/pelmaron/proba1.txt"
launch "$scratch/home3" "$scratch/data3"
said "proba1.txt"
[ -L "$scratch/data3/pelmaron/proba1.txt" ] || fail "the link at proba1.txt was replaced"
[ ! -e "$scratch/nowhere" ] || fail "the launcher wrote through the dangling link"
cmp "$prefix/share/pelmaron/proba2.txt" "$scratch/data3/pelmaron/proba2.txt"

# A read-only home (a read-only mount, as root ignores permissions; else the permissions).
home="$scratch/home4"
mkdir -p "$home"
if [ "$(id -u)" -eq 0 ]; then
    if mount -t tmpfs -o ro,size=64k tmpfs "$home" 2>/dev/null; then
        mounts+=("$home")
        launch "$home" ""
        said "munkamappa"
    else
        echo "SKIPPED (read-only home): no tmpfs can be mounted here"
    fi
else
    chmod 555 "$home"
    launch "$home" ""
    said "munkamappa"
    chmod 755 "$home"
fi

# A full disk: a tiny tmpfs with room for one small file. What is copied is whole, the rest is
# said and leaves nothing behind.
data="$scratch/data5"
mkdir -p "$data"
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=32k tmpfs "$data" 2>/dev/null; then
    mounts+=("$data")
    mkdir "$data/pelmaron"
    head -c 28672 /dev/zero >"$data/filler"
    launch "$scratch/home5" "$data"
    said "nem sikerült"
    no_partial_copy "$data/pelmaron"
    [ ! -e "$data/pelmaron/tajekoztato.dat" ] || fail "tajekoztato.dat fitted on a full disk"
    # Once there is room again, the next start copies what was missing.
    rm "$data/filler"
    launch "$scratch/home5" "$data"
    for name in "${shipped[@]}"; do cmp "$prefix/share/pelmaron/$name" "$data/pelmaron/$name"; done
    quiet
else
    echo "SKIPPED (full disk): mounting a small tmpfs needs root"
fi
echo "launcher passed"
