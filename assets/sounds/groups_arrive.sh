# A double plop when a group arrives.
render() {
    blip a.wav 560 300 0.12 0.7
    blip b.wav 700 380 0.12 0.6
    at c.wav b.wav 0.07
    mixall m.wav a.wav c.wav
    finish m.wav -9
}
