#!/usr/bin/env bash
# Renders long runs of every engine under each modulation set-up and records them, or compares a new
# build's renders with a recorded set byte for byte. Used to check that speed work leaves the output alone.
#
#   bench/render_compare.sh record RENDER_EXE DIR [BARS]
#   bench/render_compare.sh compare RENDER_EXE DIR [BARS]
#
# BARS defaults to 1800 (an hour at 120 bpm). Runs up to QVT_JOBS renders at once (default 2).
# Hexa (engine 4) draws its walk from a generator seeded at start-up, so two runs of one build differ:
# its renders are made but not compared (the transport-run test in tests/engine pins its seed instead).
set -euo pipefail

mode=${1:?record or compare}
exe=${2:?render executable}
dir=${3:?folder}
bars=${4:-1800}
jobs=${QVT_JOBS:-2}

steps() { # $1 generator kind (stepseq or gridseq), $2 generator number
    local i v
    for i in $(seq 1 16); do
        if [ "$1" = stepseq ]; then v=$(awk "BEGIN { print (($i * 7) % 16) / 15 }"); else v=$(( (i * 5) % 3 == 0 ? 0 : 1 )); fi
        printf -- '--set mod_%s%s_step%s=%s ' "$1" "$2" "$i" "$v"
    done
}

# The four slots on generators 1 and 2: sequencer pitch, pitch bend, a controller and an engine target.
slots() { # $1 engine
    local targets=(3 5 8 12 13) # engine entries each engine reads; 13 is the swing
    printf -- '--set modmatrix1_source=0 --set modmatrix1_target=1 --set modmatrix1_target_seq=1 '
    printf -- '--set modmatrix2_source=1 --set modmatrix2_target=2 --set modmatrix2_target_midi=2 '
    printf -- '--set modmatrix3_source=0 --set modmatrix3_target=3 --set modmatrix3_target_cc=75 '
    printf -- '--set modmatrix4_source=1 --set modmatrix4_seqemenubutton=1 --set modmatrix4_target_seqe=%s ' \
        "${targets[$1]}"
    printf -- '--set modmatrix1_depth=0.9 --set modmatrix2_depth=0.2 --set modmatrix3_depth=0.8 '
    printf -- '--set modmatrix4_depth=0.35 --set modmatrix3_min=0.1 --set modmatrix3_range=0.7 '
}

setup() { # $1 engine, $2 modulation set-up
    printf -- '--set seqtype=%s ' "$1"
    case $2 in
        off) printf -- '--set mod_onoff1=0 --set mod_onoff2=0 ' ;;
        new) ;;
        lfo)
            slots "$1"
            printf -- '--set mod_smooth1=0.5 --set mod_lfo1_wave=1 --set mod_lfo1_rate=0.45 '
            printf -- '--set mod_lfo2_wave=3 --set mod_lfo2_ratesync=1 --set mod_lfo2_rate=0.6 --set mod_lfo2_phase=0.3 ' ;;
        step)
            slots "$1"
            printf -- '--set mod_typemenu1=1 --set mod_typemenu2=1 --set mod_smooth2=0.4 '
            printf -- '--set mod_stepseq2_spd=10 --set mod_stepseq2_dir=2 --set mod_stepseq1_size=9 '
            steps stepseq 1; steps stepseq 2 ;;
        grid)
            slots "$1"
            printf -- '--set mod_typemenu1=2 --set mod_typemenu2=2 --set mod_smooth1=0.7 '
            printf -- '--set mod_gridseq1_spd=5 --set mod_gridseq2_dir=1 --set mod_gridseq2_onvalue=0.8 '
            steps gridseq 1; steps gridseq 2 ;;
    esac
}

mkdir -p "$dir"
work=$dir
[ "$mode" = compare ] && work=$(mktemp -d)

runs=()
for engine in 0 1 2 3 4; do
    for mod in off new lfo step grid; do
        runs+=("$engine $mod")
    done
done

render() {
    local engine=$1 mod=$2 name="e$1-$2"
    # shellcheck disable=SC2046
    "$exe" $(setup "$engine" "$mod") --bpm 120 --bars "$bars" --stop-blocks 4 \
        --out "$work/$name.mid" --events "$work/$name.txt" >/dev/null
}
export -f render setup slots steps
export exe work bars

printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -L 1 bash -c 'render "$0" "$1"'

if [ "$mode" = record ]; then
    echo "recorded ${#runs[@]} renders of $bars bars in $dir"
    exit 0
fi

status=0
for run in "${runs[@]}"; do
    set -- $run
    [ "$1" = 4 ] && continue
    # The event lines hold every output event with its sample; the MIDI files are written from them.
    for ext in txt; do
        if ! cmp -s "$dir/e$1-$2.$ext" "$work/e$1-$2.$ext"; then
            echo "DIFFERS: e$1-$2.$ext"
            status=1
        fi
    done
done
[ $status = 0 ] && echo "all $(( ${#runs[@]} - 5 )) compared renders of $bars bars are identical" && rm -rf "$work"
exit $status
