# A muted low knock: the button does not answer.
render() {
    blip a.wav 220 160 0.09 0.6
    blip b.wav 110 90 0.09 0.4
    mixall m.wav a.wav b.wav
    finish m.wav -9 lowpass 900
}
