# A light lift.
render() {
    blip a.wav 480 720 0.06 0.6
    finish a.wav -12
}
