# Join, first of three: a low warm bell.
render() {
    bell a.wav G4 0.5 0.6
    bell b.wav D5 0.4 0.3
    mixall m.wav a.wav b.wav
    finish m.wav -7 reverb 25
}
