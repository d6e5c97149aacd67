# A tool switched off: a short falling blip.
render() {
    blip a.wav 990 660 0.1 0.6
    finish a.wav -11
}
