#!/usr/bin/env bash
# Checks an LV2 bundle the way an LV2 host sees it: lv2ls finds exactly the plug-in's URI, lv2info reads
# its metadata, and sord_validate against the system's LV2 schemas reports nothing beyond the known
# complaints of JUCE's generated metadata (lv2_known_complaints.txt).
# Usage: lv2_validate.sh <bundle.lv2> <plugin-uri>. Exit 0 pass, 1 fail, 77 tools missing.
# Each tool gets a time limit; one that overruns it fails the check.
set -uo pipefail

bundle=${1:?bundle folder}
uri=${2:?plug-in URI}
here=$(cd "$(dirname "$0")" && pwd)
known="$here/lv2_known_complaints.txt"
schemas=${LV2_SCHEMA_DIR:-/usr/lib/lv2}

for tool in lv2ls lv2info sord_validate; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian packages lilv-utils, sordi, lv2-dev)"
        exit 77
    fi
done
if [ ! -d "$schemas/core.lv2" ]; then
    echo "SKIP: no LV2 schemas under $schemas (Debian package lv2-dev)"
    exit 77
fi
if [ ! -f "$bundle/manifest.ttl" ]; then
    echo "FAIL: $bundle has no manifest.ttl"
    exit 1
fi

fail=0
bundle=$(cd "$bundle" && pwd)

# Only this bundle on the search path, so the answer cannot come from an installed copy.
found=$(LV2_PATH="$(dirname "$bundle")" timeout -k 5 60 lv2ls)
if [ "$found" != "$uri" ]; then
    echo "FAIL: lv2ls lists '$found', expected exactly '$uri'"
    fail=1
fi

info=$(LV2_PATH="$(dirname "$bundle")" timeout -k 5 60 lv2info "$uri" 2>&1)
if ! grep -q "^[[:space:]]*Name:[[:space:]]*QV-Tarvex$" <<<"$info" \
    || ! grep -q "Binary:.*libQV-Tarvex.so" <<<"$info"; then
    echo "FAIL: lv2info does not show the plug-in's name and binary:"
    echo "$info" | head -20
    fail=1
fi
for port in "Symbol:      in" "Symbol:      out"; do
    grep -q "$port" <<<"$info" || { echo "FAIL: lv2info shows no port '$port'"; fail=1; }
done

# The schemas are the LV2 ontology and vocabulary bundles only: plug-in bundles installed beside them
# (other makers' plug-ins) would add their own complaints.
schema_ttls=()
for manifest in "$schemas"/*/manifest.ttl; do
    if grep -qE '(lv2:|#)Specification|(owl:|#)Ontology' "$manifest" \
        && ! grep -qE '(lv2:|#)Plugin\b' "$manifest"; then
        while IFS= read -r -d '' ttl; do schema_ttls+=("$ttl"); done \
            < <(timeout -k 5 60 find -L "$(dirname "$manifest")" -name '*.ttl' -print0)
    fi
done

# One line per complaint: message | subject | predicate | object, blank nodes without their numbers.
complaints=$(timeout -k 5 120 sord_validate "${schema_ttls[@]}" "$bundle"/*.ttl 2>&1 | awk '
    function flush() { if (msg != "") print msg " | " parts; msg = ""; parts = "" }
    /^(error|warning): / { flush(); sub(/^(error|warning): /, ""); msg = $0; n = 0; next }
    /^Found [0-9]+ errors/ { flush(); next }
    msg != "" && /^[ \t]+[^ \t]/ { gsub(/^[ \t]+|[ \t]+$/, ""); parts = (n++ ? parts " | " : "") $0; next }
    NF > 0 { flush(); print }
    END { flush() }' | sed -E 's/(^| )b[0-9]+( |$)/\1_:b\2/g' | sort -u)

expected=$(grep -v '^#' "$known" | sed "s|@URI@|$uri|g" | sort -u)
new=$(comm -23 <(echo "$complaints" | sed '/^$/d') <(echo "$expected"))
gone=$(comm -13 <(echo "$complaints" | sed '/^$/d') <(echo "$expected"))

if [ -n "$new" ]; then
    echo "FAIL: sord_validate has new complaints:"
    echo "$new"
    fail=1
fi
if [ -n "$gone" ]; then
    echo "NOTE: known complaints no longer reported (remove them from $(basename "$known")):"
    echo "$gone"
fi

[ $fail -eq 0 ] && echo "PASS: $uri loads with lv2ls/lv2info; schema complaints are the $(echo "$expected" | wc -l) known ones"
exit $fail
