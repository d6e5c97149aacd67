# The smallest click, for controls in windows.
render() {
    blip a.wav 1500 1100 0.025 0.6
    finish a.wav -12
}
