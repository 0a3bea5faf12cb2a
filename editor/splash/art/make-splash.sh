#!/usr/bin/env bash
# Draws the splash picture: 751 x 127 pixels, colour, baseline (not progressive)
# JPEG. Needs ImageMagick and the DejaVu fonts. Run it here; commit splash.jpg.
set -euo pipefail
cd "$(dirname "$0")"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
thin=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf

convert -size 751x127 gradient:'#1d2b3a'-'#0a0f16' \
  -fill '#c89b3c' -draw 'rectangle 0,112 751,115' \
  -fill '#c89b3c' -draw 'rectangle 0,11 751,12' \
  -font "$font" -pointsize 54 -fill '#f2f2f2' -gravity west -annotate +28-6 'Zindle Creator' \
  -font "$thin" -pointsize 15 -fill '#9fb3c8' -gravity southeast -annotate +24+22 'map rotations and campaigns' \
  -strip -interlace none -sampling-factor 2x2 -quality 90 -type TrueColor \
  splash.jpg
identify -verbose splash.jpg | grep -E 'Geometry|Interlace|Colorspace|Type:' 
