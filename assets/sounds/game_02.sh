# Music while solving: an even calmer loop in D major with bell-like arpeggios, slower harmony (60 s).
render() {
    music m.wav 5 0.625 bell "1 3 2 3 1 2 3 2" \
        D3:D4:F#4:A4 B2:B3:D4:F#4 G2:G3:B3:D4 A2:A3:C#4:E4 \
        D3:D4:F#4:A4 F#2:F#3:A3:C#4 G2:G3:B3:D4 A2:A3:D4:E4 \
        B2:B3:D4:F#4 G2:G3:B3:D4 E2:E3:G3:B3 A2:A3:C#4:E4
    finish m.wav -13
}
