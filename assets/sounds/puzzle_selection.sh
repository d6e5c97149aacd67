# A picture in the book is chosen.
render() {
    pluck a.wav G5 0.25 0.7
    finish a.wav -9
}
