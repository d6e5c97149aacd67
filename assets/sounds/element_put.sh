# A light tap as a piece is laid down.
render() {
    blip a.wav 420 260 0.08 0.6
    finish a.wav -12
}
