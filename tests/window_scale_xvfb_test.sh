#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers
#
# The real window at QT_SCALE_FACTOR 1, 1.5 and 2. At 1 the formula area and the
# picture hold the very pixels of the reference PNGs (made from the program as it
# was before the canvas knew of device pixels). At 2 the formula is drawn at
# twice the resolution: it differs from the 1x drawing enlarged, yet its ink lies
# where the 1x ink does, scaled; the picture is the 1x picture enlarged exactly.
# At 1.5 each glyph has the same strokes wherever it stands.
# usage: window_scale_xvfb_test.sh path/to/kelvado path/to/tests/reference
set -euo pipefail
source "$(dirname "$0")/xvfb_lib.sh"
BIN=$1
REF=$2

# The window at 2 is 1218x766 at 384,322.
xvfb_start 2048x1536x24

# Device coordinate of logical v at the scale NUM/DEN: floor(v * NUM / DEN + 0.5).
dev() { echo $(((2 * $1 * NUM + DEN) / (2 * DEN))); }
# crop FILE X Y W H OUT: a region in device pixels from the window's corner.
crop() { convert "$1" -crop "$4x$5+$((WIN_X + $2))+$((WIN_Y + $3))" +repage "$6"; }
# differing A B: how many pixels differ.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# paper_and_ink FILE: the file holds nothing but white and black.
paper_and_ink() {
  [ -z "$(convert "$1" -depth 8 -format %c histogram:info:- |
    grep -v -e '#FFFFFF' -e '#000000')" ]
}
# ink_of FILE: how many of its pixels are not white.
ink_of() {
  convert "$1" -depth 8 -format %c histogram:info:- |
    sed -E 's/^ *([0-9]+):.*(#[0-9A-F]{6}).*/\1 \2/' | awk '$2 != "#FFFFFF" { n += $1 } END { print n + 0 }'
}
# Black-on-white as a mask: ink white, paper black.
ink_mask() { convert "$1" -colorspace gray -threshold 50% -negate "$2"; }
# outside A B R: ink pixels of mask A farther than R device pixels from any of B's.
outside() {
  convert "$1" \( "$2" -morphology Dilate "Square:$3" -negate \) -compose Multiply -composite \
    -format "%[fx:round(mean*w*h)]" info:
}
# press N BUTTON_Y: n typed into the field, then a button (logical client y).
press() {
  xdotool mousemove $((WIN_X + $(dev 150))) $((WIN_Y + $(dev 70))) click 1
  xdotool key ctrl+a type "$1"
  xdotool mousemove $((WIN_X + $(dev 55))) $((WIN_Y + $(dev "$2"))) click 1
}

# Shows cos(5x), tn(5x) and cos(2x) at scale $1 (= NUM/DEN) and crops the formula
# area after each, and the picture, into $XVFB_TMP/<scale>-*.png.
shoot() {
  local scale=$1
  NUM=$2 DEN=$3
  QT_SCALE_FACTOR=$scale app_start "$BIN"
  check "window at scale $scale is $(dev 609)x$(dev 383), not ${WIN_W}x$WIN_H" \
    [ "${WIN_W}x$WIN_H" = "$(dev 609)x$(dev 383)" ]
  AX=$(dev 202) AY=$(dev 59) AW=$(($(dev 569) - $(dev 202))) AH=$(($(dev 176) - $(dev 59)))
  local out="$XVFB_TMP/$scale"

  picture_shown() { [ "$(colours "$SHOT" "$(dev 105)" "$(dev 99)" 80 60 | wc -l)" -ge 50 ]; }
  wait_for "the picture at scale $scale" picture_shown
  crop "$SHOT" "$(dev 104)" "$(dev 98)" $(($(dev 189) - $(dev 104))) $(($(dev 170) - $(dev 98))) \
    "$out-picture.png"

  # Rows of the formula area in device pixels: text from 20 to 40, the bar on 42.
  line_ink() { ink "$SHOT" "$AX" $((AY + $(dev 20))) "$AW" $(($(dev 40) - $(dev 20))); }
  far_ink() { ink "$SHOT" $((AX + $(dev 130))) "$AY" $((AW - $(dev 130))) "$AH"; }
  bar_ink() { ink "$SHOT" "$AX" $((AY + $(dev 42))) "$AW" $(($(dev 43) - $(dev 42))); }

  press 5 104
  cos5() { [ "$(line_ink)" -gt 100 ] && [ "$(far_ink)" -gt 100 ]; }
  wait_for "cos(5x) at scale $scale" cos5
  crop "$SHOT" "$AX" "$AY" "$AW" "$AH" "$out-cos5x.png"

  press 5 156
  tn5() { [ "$(bar_ink)" -gt 100 ]; }
  wait_for "tn(5x) at scale $scale" tn5
  crop "$SHOT" "$AX" "$AY" "$AW" "$AH" "$out-tn5x.png"

  press 2 104
  cos2() { [ "$(bar_ink)" -eq 0 ] && [ "$(far_ink)" -eq 0 ] && [ "$(line_ink)" -gt 50 ]; }
  wait_for "cos(2x) at scale $scale" cos2
  crop "$SHOT" "$AX" "$AY" "$AW" "$AH" "$out-cos2x.png"

  # The area's corner is where the device rounding puts it: white inside, the
  # window's grey just left of it and just above it.
  corner() {
    [ "$(colours "$SHOT" "$AX" "$AY" 1 1)" = "1 #FFFFFF" ] &&
      [ "$(colours "$SHOT" $((AX - 1)) "$AY" 1 1)" = "1 #D4D0C8" ] &&
      [ "$(colours "$SHOT" "$AX" $((AY - 1)) 1 1)" = "1 #D4D0C8" ]
  }
  check "the formula area's corner at device $AX,$AY at scale $scale" corner
  for f in cos5x tn5x cos2x; do
    check "$f at scale $scale is only white and black" paper_and_ink "$out-$f.png"
  done
  # cos(2x) = "cos^2x-sin^2x": its "x" cells stand at logical 52 and 107, its
  # small "2"s at 42 and 97; odd and even positions meet every phase of the
  # rounding, so a 1x glyph enlarged by 1.5 would differ between them.
  local g=$XVFB_TMP/glyph w=$(dev 10)
  convert "$out-cos2x.png" -crop "${w}x$(dev 20)+$(dev 52)+$(dev 20)" +repage "$g-x52.png"
  convert "$out-cos2x.png" -crop "${w}x$(dev 20)+$(dev 107)+$(dev 20)" +repage "$g-x107.png"
  convert "$out-cos2x.png" -crop "${w}x$(dev 8)+$(dev 42)+$(dev 20)" +repage "$g-2at42.png"
  convert "$out-cos2x.png" -crop "${w}x$(dev 8)+$(dev 97)+$(dev 20)" +repage "$g-2at97.png"
  check "the two x of cos(2x) alike at scale $scale" [ "$(differing "$g-x52.png" "$g-x107.png")" = 0 ]
  check "the two small 2 of cos(2x) alike at scale $scale" \
    [ "$(differing "$g-2at42.png" "$g-2at97.png")" = 0 ]
  check "the x at 52 has ink at scale $scale" [ "$(ink_of "$g-x52.png")" -gt 10 ]
  check "the small 2 at 42 has ink at scale $scale" [ "$(ink_of "$g-2at42.png")" -gt 5 ]
  app_stop
}

shoot 1 1 1
for f in cos5x tn5x; do
  check "$f at scale 1 is the reference" \
    [ "$(differing "$XVFB_TMP/1-$f.png" "$REF/formula-$f-1x.png")" = 0 ]
done
check "the picture at scale 1 is the reference" \
  [ "$(differing "$XVFB_TMP/1-picture.png" "$REF/picture-1x.png")" = 0 ]

shoot 1.5 3 2

shoot 2 2 1
convert "$REF/picture-1x.png" -scale 200% "$XVFB_TMP/picture-enlarged.png"
check "the picture at scale 2 is the 1x picture enlarged" \
  [ "$(differing "$XVFB_TMP/2-picture.png" "$XVFB_TMP/picture-enlarged.png")" = 0 ]
for f in cos5x tn5x; do
  convert "$REF/formula-$f-1x.png" -scale 200% "$XVFB_TMP/enlarged-$f.png"
  d=$(differing "$XVFB_TMP/2-$f.png" "$XVFB_TMP/enlarged-$f.png")
  check "$f at scale 2 has detail of its own ($d pixels differ from 1x enlarged)" [ "$d" -gt 300 ]
  # Within 2 device pixels (one logical) both ways: a glyph one logical pixel
  # out of place leaves dozens of pixels of ink farther than that.
  ink_mask "$XVFB_TMP/2-$f.png" "$XVFB_TMP/m2.png"
  ink_mask "$XVFB_TMP/enlarged-$f.png" "$XVFB_TMP/m1.png"
  check "$f at scale 2 has no ink away from the 1x ink" [ "$(outside "$XVFB_TMP/m2.png" "$XVFB_TMP/m1.png" 2)" = 0 ]
  check "$f at scale 2 lacks no ink of the 1x" [ "$(outside "$XVFB_TMP/m1.png" "$XVFB_TMP/m2.png" 2)" = 0 ]
done
# tn(5x)'s bar: logical row 42 is device rows 84 and 85, as the 1x bar enlarged.
convert "$XVFB_TMP/2-tn5x.png" -crop 734x2+0+84 +repage "$XVFB_TMP/bar2.png"
convert "$XVFB_TMP/enlarged-tn5x.png" -crop 734x2+0+84 +repage "$XVFB_TMP/bar1.png"
check "tn(5x)'s bar at scale 2 is the 1x bar enlarged" \
  [ "$(differing "$XVFB_TMP/bar2.png" "$XVFB_TMP/bar1.png")" = 0 ]

# Kept for a look when asked: KELVADO_SHOTS=folder.
if [ -n "${KELVADO_SHOTS:-}" ]; then
  mkdir -p "$KELVADO_SHOTS"
  cp "$XVFB_TMP"/{1,1.5,2}-*.png "$KELVADO_SHOTS"/
fi

summary window_scale_xvfb_test
