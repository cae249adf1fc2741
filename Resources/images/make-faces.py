#!/usr/bin/env python3
"""Draws the pressed and disabled faces of the buttons from their base drawings: a face is
its base with the colours of its palette swapped, and a pressed face's content (the
group translated by (0,0)) moved down one pixel.

  make-faces.py --list              the faces it makes, one "face base" a line
  make-faces.py FACE IMAGES OUT     writes the face FACE, drawn from IMAGES/<base>.svg, to OUT
"""
import re
import sys

# The plain face of most buttons: a light gradient in a grey-blue frame, dark ink.
FRAME_PRESSED = {"#FFFFFF": "#C9D4DD", "#DCE3E9": "#E3E9EE", "#9FAEBB": "#6F8495"}
FRAME_DISABLED = {"#FFFFFF": "#F3F5F7", "#DCE3E9": "#ECEFF2", "#9FAEBB": "#D3DAE0"}

# palette: (colour swaps, pressed shift)
PALETTES = {
    "pressed": ({**FRAME_PRESSED, "#23313D": "#14222D"}, True),
    "disabled": ({**FRAME_DISABLED, "#23313D": "#B3BEC7"}, False),
    "dialog pressed": (FRAME_PRESSED, False),
    "dialog disabled": (FRAME_DISABLED, False),
    # A toggle's label keeps its ink; its lamp darkens.
    "toggle pressed": ({**FRAME_PRESSED, "#A9B6C1": "#8C9BA8"}, True),
    "toggle on pressed": ({"#E4EEF7": "#BFD3E6", "#CCDDEC": "#D8E5F1", "#2F6FA3": "#24577F",
                           "#3DBB6C": "#2E9A57"}, True),
    "balloon in pressed": ({"#FFFFFF": "#DCE3E9", "#EEF2F5": "#E9EEF2", "#9FAEBB": "#6F8495"}, False),
    "balloon out pressed": ({"#E4EFF8": "#C3D7E8", "#CFE0EE": "#D6E4EF", "#7FA3C2": "#2A6496"}, False),
    "icon disabled": ({"#5C6E7C": "#C3CCD3"}, False),
    "thumb pressed": ({"#FFFFFF": "#D2DCE4", "#C9D3DB": "#F2F5F7"}, False),
}

BUTTONS = ["blind_next", "blind_prev", "blind_stop", "blind_talk", "btn_choose", "btn_details", "btn_latch",
           "btn_people", "btn_play", "btn_record", "btn_replay", "btn_rewind", "btn_search_down", "btn_search_up",
           "btn_smiley0", "btn_smiley1", "btn_smiley2", "btn_smiley3", "btn_smiley4", "btn_smiley5", "btn_smiley6",
           "btn_smiley7", "btn_start", "btn_step_down", "btn_step_up", "btn_stop"]
TOGGLES = ["tgl_dnd", "tgl_hold", "tgl_loop", "tgl_mute", "tgl_over", "tgl_send", "tgl_thru", "tgl_voice",
           "tgl_vox"]

# face: (base, palette)
FACES = {}
for button in BUTTONS + ["btn_dialog"]:
    kind = "dialog " if button == "btn_dialog" else ""
    FACES[button + "_down"] = (button, kind + "pressed")
    FACES[button + "_off"] = (button, kind + "disabled")
for toggle in TOGGLES:
    FACES[toggle + "_down"] = (toggle, "toggle pressed")
    FACES[toggle + "_ondown"] = (toggle + "_on", "toggle on pressed")
FACES["balloon_in_down"] = ("balloon_in", "balloon in pressed")
FACES["balloon_out_down"] = ("balloon_out", "balloon out pressed")
FACES["icon_music_off"] = ("icon_music", "icon disabled")
FACES["slider_thumb_down"] = ("slider_thumb", "thumb pressed")

COLOUR = re.compile(r"#[0-9A-Fa-f]{6}\b")


def face(drawing, palette):
    swaps, shifted = PALETTES[palette]
    # One pass, so a colour swapped in is never swapped again.
    drawn = COLOUR.sub(lambda m: swaps.get(m.group(0).upper(), m.group(0)), drawing)
    return drawn.replace("translate(0,0)", "translate(0,1)") if shifted else drawn


def main(arguments):
    if arguments == ["--list"]:
        for name, (base, _) in sorted(FACES.items()):
            print(name, base)
        return
    if len(arguments) != 3 or arguments[0] not in FACES:
        sys.exit(__doc__)
    name, images, target = arguments
    base, palette = FACES[name]
    with open("%s/%s.svg" % (images, base), encoding="utf-8", newline="") as source:
        drawing = source.read()
    with open(target, "w", encoding="utf-8", newline="") as out:
        out.write(face(drawing, palette))


main(sys.argv[1:])
