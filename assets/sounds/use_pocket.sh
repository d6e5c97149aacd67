# A piece slips into the pocket: a rising swish.
render() {
    swish a.wav 0.25 0.8 600 5000
    blip b.wav 400 800 0.15 0.3
    mixall m.wav a.wav b.wav
    finish m.wav -10
}
