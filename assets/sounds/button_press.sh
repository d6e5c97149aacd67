# A soft wooden click.
render() {
    pluck a.wav E5 0.12 0.7
    blip b.wav 1400 900 0.02 0.3
    mixall m.wav a.wav b.wav
    finish m.wav -8
}
