# Join, second of three: a middle bell, a step higher.
render() {
    bell a.wav C5 0.55 0.6
    bell b.wav G5 0.45 0.3
    mixall m.wav a.wav b.wav
    finish m.wav -6 reverb 25
}
