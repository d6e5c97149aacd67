# A cloth flap falling shut.
render() {
    swish a.wav 0.28 0.8 300 2500
    blip b.wav 180 120 0.08 0.5
    at c.wav b.wav 0.2
    mixall m.wav a.wav c.wav
    finish m.wav -9
}
