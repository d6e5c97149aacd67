# Two bright bell notes rising: a puzzle starts.
render() {
    notes m.wav bell 0.6 0.5 0.09 C5 G5 C6
    finish m.wav -5 reverb 30
}
