# A tool switched on: a short rising blip.
render() {
    blip a.wav 660 990 0.1 0.6
    finish a.wav -11
}
