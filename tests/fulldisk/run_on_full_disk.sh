#!/usr/bin/env bash
# Runs a test program with a tiny tmpfs of its own, mounted in a private
# mount namespace: directly as the superuser, else inside a user namespace.
# Exits 77 (skipped) where neither is allowed.
set -uo pipefail
program=$1
shift
mountpoint=$(mktemp -d)
trap 'rmdir "$mountpoint" 2>/dev/null' EXIT

# 256 KiB: room for the previous files, filled by the tests before they save.
inner='mount -t tmpfs -o size=256k,mode=0755 orvanta-full "$1" && ORVANTA_FULL_DISK="$1" "${@:2}"'

if [ "$(id -u)" = 0 ] && unshare --mount --propagation private true 2>/dev/null; then
    unshare --mount --propagation private bash -c "$inner" bash "$mountpoint" "$program" "$@"
elif unshare --map-root-user --mount true 2>/dev/null; then
    unshare --map-root-user --mount bash -c "$inner" bash "$mountpoint" "$program" "$@"
else
    echo "SKIPPED: neither the superuser nor a user namespace may mount a small tmpfs here," \
         "so a full disk cannot be made"
    exit 77
fi
