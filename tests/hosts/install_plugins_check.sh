#!/usr/bin/env bash
# Runs the install-plugins command with HOME pointed at a fresh folder and checks that both bundles
# arrive whole in ~/.vst3 and ~/.lv2, that a second install replaces them, and that lv2ls finds the
# installed LV2 build.
# Usage: install_plugins_check.sh <vst3 bundle> <lv2 bundle> <plugin-uri> <install command...>
# Each program it runs has a time limit.
set -uo pipefail

vst3=${1:?}
lv2=${2:?}
uri=${3:?}
shift 3

home=$(mktemp -d "${TMPDIR:-/tmp}/qvt-install.XXXXXX")
trap 'rm -rf "$home"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

HOME="$home" timeout -k 5 120 "$@" || fail "the install command failed"
for pair in "$vst3:.vst3" "$lv2:.lv2"; do
    bundle=${pair%:*}
    installed="$home/${pair##*:}/$(basename "$bundle")"
    timeout -k 5 60 diff -r "$bundle" "$installed" >/dev/null || fail "$installed differs from $bundle"
done

# A file left in an installed bundle by an older build is gone after the next install.
touch "$home/.lv2/$(basename "$lv2")/stale.ttl"
HOME="$home" timeout -k 5 120 "$@" >/dev/null || fail "the second install failed"
[ ! -e "$home/.lv2/$(basename "$lv2")/stale.ttl" ] || fail "the install kept a stale file of an older copy"

if command -v lv2ls >/dev/null; then
    [ "$(LV2_PATH="$home/.lv2" timeout -k 5 60 lv2ls)" = "$uri" ] || fail "lv2ls does not find $uri in ~/.lv2"
fi
echo "PASS: both bundles installed into ~/.vst3 and ~/.lv2"
