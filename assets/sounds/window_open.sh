# A window opens: two notes rising.
render() {
    notes a.wav pluck 0.25 0.6 0.08 C5 G5
    finish a.wav -9
}
