# A quick turn: a short swish with a tick.
render() {
    swish a.wav 0.11 0.6 1500 6000
    blip b.wav 900 1200 0.03 0.3
    mixall m.wav a.wav b.wav
    finish m.wav -13
}
