# A window closes: two notes falling.
render() {
    notes a.wav pluck 0.25 0.6 0.08 G5 C5
    finish a.wav -9
}
