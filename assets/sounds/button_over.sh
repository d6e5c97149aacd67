# A faint high tick when the mouse comes over a button.
render() {
    blip a.wav 2400 2200 0.035 0.5
    finish a.wav -18
}
