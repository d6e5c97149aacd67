# A small soft plop when a piece lands where it was sent.
render() {
    blip a.wav 620 320 0.12 0.7
    finish a.wav -10
}
