# Two low soft bumps: this piece cannot turn now.
render() {
    blip a.wav 200 170 0.07 0.6
    at b.wav a.wav 0.1
    mixall m.wav a.wav b.wav
    finish m.wav -10 lowpass 1200
}
