# A small fanfare: a rising arpeggio into a held major chord.
render() {
    notes a.wav pluck 0.5 0.6 0.12 C5 E5 G5
    pad p1.wav C5 1.4 0.3
    pad p2.wav E5 1.4 0.25
    pad p3.wav G5 1.4 0.22
    pad p4.wav C6 1.4 0.2
    mixall ch.wav p1.wav p2.wav p3.wav p4.wav
    bell b.wav C6 1.2 0.3
    mixall cb.wav ch.wav b.wav
    at c.wav cb.wav 0.36
    mixall m.wav a.wav c.wav
    finish m.wav -3 reverb 40
}
