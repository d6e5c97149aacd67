# Join, third of three: a high bright bell with a sparkle.
render() {
    bell a.wav E5 0.6 0.6
    bell b.wav B5 0.5 0.3
    notes c.wav bell 0.3 0.25 0.05 E6 G#6
    at d.wav c.wav 0.05
    mixall m.wav a.wav b.wav d.wav
    finish m.wav -5 reverb 30
}
