#!/usr/bin/env bash
# Draws the pictures that ship in data/: the background picture confetti.jpg and the program's
# icon (vbnum.png for desktops, vbnum-16/32/48.rgba for the window, vbnum.ico for Windows).
# Needs ImageMagick and the DejaVu fonts.
# The confetti come from a fixed pseudo-random sequence, so that the script draws the same
# pieces each time; run it again only to change the pictures, then commit what it wrote.
set -euo pipefail
cd "$(dirname "$0")/.."

largeur=640
hauteur=426
couleurs=(
    '#e63946' '#f4a261' '#2a9d8f' '#e9c46a' '#457b9d' '#9b5de5' '#f15bb5' '#00bbf9' '#00a878'
)

# A linear congruential generator: the same numbers on every machine, whatever the shell's
# own RANDOM does.
graine=20250101
aleatoire() { # aleatoire MAX: puts a number from 0 to MAX - 1 into $n (no subshell, so the
    # sequence moves on)
    graine=$(((graine * 1103515245 + 12345) % 2147483648))
    n=$(((graine / 65536) % $1))
}

dessin=()
for _ in $(seq 1 260); do
    aleatoire "$largeur" && x=$n
    aleatoire "$hauteur" && y=$n
    aleatoire ${#couleurs[@]} && couleur=${couleurs[$n]}
    aleatoire 7 && taille=$((3 + n))
    aleatoire 180 && angle=$n
    aleatoire 3
    case $n in
    0) forme="circle 0,0 $((taille / 2 + 1)),0" ;;
    1) forme="rectangle -$taille,-2 $taille,2" ;;
    *) forme="polygon 0,-$taille $taille,$taille -$taille,$taille" ;;
    esac
    dessin+=(-fill "$couleur" -draw "scale 2,2 translate $x,$y rotate $angle $forme")
done

# A pale sky from top to bottom, the confetti over it, softened a little so that the
# controls stay easy to read on top of it. Drawn large (twice over), then brought down to twice
# the window's inner size (854 × 568 pixels; the window is 6405 × 4260 twips), so that it is
# sharp on a screen at scale 2. At scale 1 the JPEG decoder reads it at half its size as it
# decodes, so the window keeps no more pixels than it shows.
convert -size "$((2 * largeur))x$((2 * hauteur))" gradient:'#fdf6e3-#dbe9f4' \
    "${dessin[@]}" -blur 0x1.2 -resize '854x568!' \
    -strip -sampling-factor 4:2:0 -quality 88 data/confetti.jpg

# The icon: a white card with a navy "1,5" and a few confetti, on a rounded teal square.
convert -size 256x256 xc:none \
    -fill '#2a9d8f' -draw 'roundrectangle 8,8 247,247 44,44' \
    -fill white -draw 'roundrectangle 40,64 215,192 20,20' \
    -fill '#000080' -font DejaVu-Sans-Bold -pointsize 96 -gravity center -annotate +0+0 '1,5' \
    -gravity northwest \
    -fill '#e63946' -draw 'translate 34,34 rotate 30 rectangle -12,-5 12,5' \
    -fill '#e9c46a' -draw 'circle 222,36 232,36' \
    -fill '#f15bb5' -draw 'translate 220,222 rotate -25 rectangle -12,-5 12,5' \
    -fill '#00bbf9' -draw 'circle 36,220 46,220' \
    -depth 8 -strip PNG32:data/vbnum.png
convert data/vbnum.png -define icon:auto-resize=48,32,16 data/vbnum.ico
# The window carries the small sizes only, as raw pixels (red, green, blue, alpha, eight bits
# each): decoding the large one at every start costs more than the whole rest of the window's
# icon, and raw pixels need no decoder at all.
for taille in 16 32 48; do
    convert data/vbnum.png -resize "${taille}x${taille}" -depth 8 RGBA:"data/vbnum-$taille.rgba"
done
