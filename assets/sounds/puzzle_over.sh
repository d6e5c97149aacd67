# The picture is complete: a shimmering run of bells.
render() {
    notes a.wav bell 0.7 0.45 0.07 G5 C6 E6 G6 C7
    finish a.wav -5 reverb 45
}
