# Pieces shuffled to the corners: a quick patter.
render() {
    blip a.wav 700 500 0.04 0.5
    blip b.wav 820 600 0.04 0.5
    blip c.wav 640 460 0.04 0.5
    at b2.wav b.wav 0.07
    at c2.wav c.wav 0.14
    at a2.wav a.wav 0.21
    swish s.wav 0.35 0.4 800 4000
    mixall m.wav a.wav b2.wav c2.wav a2.wav s.wav
    finish m.wav -10
}
