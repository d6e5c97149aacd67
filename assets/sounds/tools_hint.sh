# A hint: a magic sparkle of high notes.
render() {
    notes a.wav bell 0.35 0.4 0.05 C6 E6 G6 B6 D7
    finish a.wav -8 reverb 40
}
