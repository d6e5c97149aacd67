# Sound building blocks for the recipes beside this file (bash, sox). Every sound is made at 22050 Hz;
# a recipe defines `render`, which leaves the finished stereo sound in out.wav of the current folder.
SR=22050

# hz NOTE: frequency of a note name such as A4, C#5 or Bb3 (equal temperament, A4 = 440 Hz).
hz() {
    awk -v n="$1" 'BEGIN {
        split("C D E F G A B", names, " "); split("0 2 4 5 7 9 11", steps, " ");
        for (i = 1; i <= 7; i++) s[names[i]] = steps[i];
        semi = s[substr(n, 1, 1)]; rest = substr(n, 2);
        if (substr(rest, 1, 1) == "#") { semi++; rest = substr(rest, 2) }
        else if (substr(rest, 1, 1) == "b") { semi--; rest = substr(rest, 2) }
        printf "%.3f", 440 * 2 ^ ((semi + 12 * (rest + 1) - 69) / 12) }'
}

# bell OUT NOTE DUR VOL: a soft bell (fundamental plus a quieter octave), dying away over DUR seconds.
bell() {
    local f; f=$(hz "$2")
    sox -n -r $SR -c 1 "$1" synth "$3" sine "$f" sine mix "$(awk -v f="$f" 'BEGIN{printf "%.3f", f*2.01}')" \
        vol 0.5 fade l 0.004 "$3" "$(awk -v d="$3" 'BEGIN{print d-0.01}')" vol "$4"
}

# pluck OUT NOTE DUR VOL: a plucked string.
pluck() {
    sox -n -r $SR -c 1 "$1" synth "$3" pluck "$(hz "$2")" fade q 0.002 "$3" 0.05 vol "$4"
}

# pad OUT NOTE DUR VOL: a slow, warm sustained tone for chords (two slightly detuned voices).
pad() {
    local f; f=$(hz "$2")
    local att; att=$(awk -v d="$3" 'BEGIN{print d*0.3}')
    sox -n -r $SR -c 1 "$1" synth "$3" sine "$f" sine mix "$(awk -v f="$f" 'BEGIN{printf "%.3f", f*1.003}')" \
        triangle mix "$(awk -v f="$f" 'BEGIN{printf "%.3f", f*2}')" vol 0.3 \
        fade h "$att" "$3" "$att" tremolo 0.3 12 vol "$4"
}

# blip OUT FROM_HZ TO_HZ DUR VOL: a short gliding sine, for clicks and taps.
blip() {
    sox -n -r $SR -c 1 "$1" synth "$4" sine "$2-$3" fade q 0.002 "$4" "$(awk -v d="$4" 'BEGIN{print d*0.8}')" vol "$5"
}

# swish OUT DUR VOL LOW_HZ HIGH_HZ: a breath of filtered noise, for cloth and movement.
swish() {
    sox -n -r $SR -c 1 "$1" synth "$2" pinknoise sinc "$4-$5" fade h "$(awk -v d="$2" 'BEGIN{print d*0.4}')" "$2" \
        "$(awk -v d="$2" 'BEGIN{print d*0.6}')" vol "$3"
}

# at OUT IN SECONDS: IN delayed by SECONDS.
at() {
    sox "$2" "$1" pad "$3" 0
}

# mixall OUT IN...: sums the inputs at half level each (sox would scale by 1/n); finish normalises anyway.
mixall() {
    local out="$1"; shift
    if [ $# -eq 1 ]; then cp "$1" "$out"; return; fi
    local args=()
    for f in "$@"; do args+=(-v 0.5 "$f"); done
    sox -m "${args[@]}" "$out"
}

# finish IN PEAK_DB [effects...]: out.wav = IN as stereo, peak normalised to PEAK_DB dBFS, with optional effects.
finish() {
    local in="$1" peak="$2"; shift 2
    sox "$in" -r $SR -c 2 -b 16 -e signed-integer out.wav gain -6 "$@" gain -n "$peak"
}

# notes OUT TYPE DUR VOL STEP NOTE...: the notes one after another, STEP seconds apart, each ringing DUR.
notes() {
    local out="$1" type="$2" dur="$3" vol="$4" step="$5"; shift 5
    local i=0 parts=()
    for n in "$@"; do
        "$type" "n$i.wav" "$n" "$dur" "$vol"
        at "d$i.wav" "n$i.wav" "$(awk -v s="$step" -v i="$i" 'BEGIN{print s*i}')"
        parts+=("d$i.wav"); i=$((i + 1))
    done
    mixall "$out" "${parts[@]}"
}

# music OUT BAR STEP VOICE PATTERN CHORD...: a calm loop, one chord per bar of BAR seconds. A chord is
# "bass:n1:n2:n3" (pad notes); the arpeggio plays chord notes an octave up, STEP seconds apart, in the order
# given by PATTERN (indices into n1..n3, e.g. "1 2 3 2"), with VOICE (pluck or bell). The tails of the last bar
# and of the reverb are folded back onto the start, so the loop joins itself without a seam.
music() {
    local out="$1" bar="$2" step="$3" voice="$4" pattern="$5"; shift 5
    local i=0 bars=() len
    read -r -a pat <<< "$pattern"
    local per; per=$(awk -v b="$bar" -v s="$step" 'BEGIN{printf "%d", b/s + 0.5}')
    for chord in "$@"; do
        IFS=: read -r -a n <<< "$chord"
        local parts=()
        pad "b$i.wav" "${n[0]}" "$(awk -v b="$bar" 'BEGIN{print b+1.5}')" 0.3; parts+=("b$i.wav")
        for k in 1 2 3; do
            pad "p$i-$k.wav" "${n[$k]}" "$(awk -v b="$bar" 'BEGIN{print b+1.5}')" 0.14; parts+=("p$i-$k.wav")
        done
        for ((k = 0; k < per; k++)); do
            local idx=${pat[$((k % ${#pat[@]}))]}
            local note=${n[$idx]}
            local up="${note%?}$(( ${note: -1} + 1 ))"
            "$voice" "a$i-$k.wav" "$up" 1.4 0.16
            at "ad$i-$k.wav" "a$i-$k.wav" "$(awk -v s="$step" -v k="$k" 'BEGIN{print s*k}')"
            parts+=("ad$i-$k.wav")
        done
        mixall "bar$i.wav" "${parts[@]}"
        at "bard$i.wav" "bar$i.wav" "$(awk -v b="$bar" -v i="$i" 'BEGIN{print b*i}')"
        bars+=("bard$i.wav")
        rm -f "${parts[@]}" "a$i-"*.wav "bar$i.wav"
        i=$((i + 1))
    done
    len=$(awk -v b="$bar" -v n="$i" 'BEGIN{print b*n}')
    mixall full.wav "${bars[@]}"
    rm -f "${bars[@]}"
    sox full.wav -c 2 wet.wav remix 1v0.9 1v0.8 gain -4 reverb 50 50 80 pad 0 4
    sox wet.wav head.wav trim 0 "$len"
    sox wet.wav tail.wav trim "$len"
    mixall "$out" head.wav tail.wav
    rm -f full.wav wet.wav head.wav tail.wav
}
