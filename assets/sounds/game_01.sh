# Menu music: a calm loop in C major, soft pads under a slow plucked arpeggio (48 s).
render() {
    music m.wav 4 0.5 pluck "1 2 3 2 1 3 2 3" \
        C3:C4:E4:G4 A2:A3:C4:E4 F2:F3:A3:C4 G2:G3:B3:D4 \
        C3:C4:E4:G4 A2:A3:C4:E4 F2:F3:A3:C4 G2:G3:B3:D4 \
        F2:F3:A3:C4 G2:G3:B3:D4 E2:E3:G3:B3 A2:A3:C4:E4
    finish m.wav -12
}
