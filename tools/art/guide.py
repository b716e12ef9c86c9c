"""The tutorial's pieces: the guide's face, the speech bubble and the pointing hand."""

import palette as P
from artlib import circle, ellipse, path, rect

CHEEK = "#ff9f9f"


def face(w, h):
    """The farmer who speaks the guide: head and shoulders, straw hat, waving smile."""
    cx = w / 2
    body = [
        # shoulders in the worker's blue shirt
        path(f"M{cx - 70} {h - 4} Q{cx - 66} {h - 62} {cx} {h - 66} Q{cx + 66} {h - 62} {cx + 70} {h - 4} Z",
             "#5aa6f0", sw=3),
        path(f"M{cx - 18} {h - 64} L{cx} {h - 40} L{cx + 18} {h - 64}", "none", sw=3),
        # neck, hair behind, head
        rect(cx - 14, h - 86, 28, 26, P.SKIN_SHADE, sw=3),
        ellipse(cx, h * 0.5, 56, 58, P.HAIR, sw=3),
        ellipse(cx, h * 0.52, 48, 50, P.SKIN, sw=3),
        # eyes, cheeks, smile
        ellipse(cx - 17, h * 0.5, 5, 7, P.OUTLINE, sw=0),
        ellipse(cx + 17, h * 0.5, 5, 7, P.OUTLINE, sw=0),
        circle(cx - 29, h * 0.58, 7, CHEEK, sw=0, opacity=0.7),
        circle(cx + 29, h * 0.58, 7, CHEEK, sw=0, opacity=0.7),
        path(f"M{cx - 14} {h * 0.62} Q{cx} {h * 0.7} {cx + 14} {h * 0.62}", "none", sw=3),
        # straw hat: brim and crown with a red band
        ellipse(cx, h * 0.3, 78, 18, P.STRAW, sw=3),
        path(f"M{cx - 40} {h * 0.3} Q{cx - 38} {h * 0.1} {cx} {h * 0.09} Q{cx + 38} {h * 0.1} {cx + 40} {h * 0.3} Z",
             P.STRAW, sw=3),
        path(f"M{cx - 40} {h * 0.27} Q{cx} {h * 0.31} {cx + 40} {h * 0.27} L{cx + 40} {h * 0.3} "
             f"Q{cx} {h * 0.34} {cx - 40} {h * 0.3} Z", P.CANVAS_RED, sw=2),
        path(f"M{cx - 60} {h * 0.33} Q{cx} {h * 0.36} {cx + 60} {h * 0.33}", "none", stroke=P.STRAW_DARK, sw=2),
    ]
    return body


def dialog(w, h):
    """A cream speech board with a soft shade; stretched to the row's size, so corners stay small."""
    r = 26
    return [
        rect(6, 10, w - 12, h - 14, P.SHADOW, sw=0, rx=r, opacity=0.18),
        rect(4, 4, w - 12, h - 14, P.CREAM, sw=4, rx=r),
        rect(18, 16, w - 40, 10, P.WHITE, sw=0, rx=5, opacity=0.8),
    ]


def hand(w, h):
    """A pointing hand, the fingertip at the top centre of the picture."""
    cx = w / 2
    return [
        # sleeve cuff
        rect(cx - 30, h - 30, 60, 26, "#5aa6f0", sw=3, rx=6),
        # palm and folded fingers
        path(f"M{cx - 34} {h - 30} L{cx - 38} {h * 0.52} Q{cx - 38} {h * 0.42} {cx - 26} {h * 0.42} "
             f"L{cx - 12} {h * 0.42} L{cx - 12} {h * 0.1} Q{cx - 12} 4 {cx} 4 Q{cx + 12} 4 {cx + 12} {h * 0.1} "
             f"L{cx + 12} {h * 0.38} Q{cx + 34} {h * 0.36} {cx + 36} {h * 0.5} L{cx + 34} {h - 30} Z",
             P.SKIN, sw=3),
        path(f"M{cx + 12} {h * 0.46} Q{cx + 24} {h * 0.44} {cx + 34} {h * 0.52}", "none", sw=2),
        path(f"M{cx - 12} {h * 0.5} Q{cx} {h * 0.48} {cx + 12} {h * 0.5}", "none", sw=2),
        ellipse(cx, h * 0.12, 6, 4, P.WHITE, sw=0, opacity=0.7),
    ]
