#!/bin/bash
# Regenerates docs/screenshot.png (100 % display scaling) and
# docs/screenshot-150.png (150 %): the release program with the shipped
# config.ini on a private virtual display, its strip captured, and the strip
# shown as Windows shows it. Wine applies no colour key, so the capture has
# the key black behind the text; exactly the pixels of the key colour
# (0,0,0) are made transparent, as the window's colour key does (no fuzz: the
# near-black shadow, 2 or 3 per channel, stays), and the result is laid over
# a plain desktop colour.
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
CONVERT=/usr/bin/convert
# A calm slate blue-grey: light enough for the near-black shadow to show,
# dark enough for the text.
DESKTOP='#5A6B7D'

fail() {
    echo "screenshot: $*" >&2
    exit 1
}

tools/build.sh >/dev/null || fail "the build failed"
. tools/wine-env.sh
trap wine_env_stop EXIT
wine_env_start "$ROOT/build/wine-screenshot" || fail "no private display"
export TZ="${HALVESTA_SCREENSHOT_TZ:-UTC}"
WORK="$ROOT/build/wine-screenshot"
mkdir -p docs

shoot() { # dpi width height output
    local dpi=$1 size="$2x$3" out=$4 raw="$WORK/raw-$1.png" program tries=0
    # Wine hands every process the DPI of LogPixels; each run sets its own.
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 ||
        fail "cannot set LogPixels to $dpi"
    (cd dist/halvesta && exec wine halvesta.exe) &
    program=$!
    # Until the strip shows text (any pixel that is not the key black),
    # then a moment more for every line.
    while :; do
        kill -0 "$program" 2>/dev/null || fail "halvesta.exe ended at $dpi dpi"
        xwd -root -silent -display "$DISPLAY" | $CONVERT xwd:- -crop "$size+0+0" +repage -strip "$raw" ||
            fail "cannot capture the display"
        [ "$($CONVERT "$raw" -format '%[fx:maxima.r+maxima.g+maxima.b>0]' info:)" = 1 ] && break
        tries=$((tries + 1))
        [ $tries -lt 60 ] || fail "no text on the strip after 30 s at $dpi dpi"
        sleep 0.5
    done
    sleep 2
    xwd -root -silent -display "$DISPLAY" | $CONVERT xwd:- -crop "$size+0+0" +repage -strip "$raw" ||
        fail "cannot capture the display"
    wineserver -k >/dev/null 2>&1 || true
    wait "$program" 2>/dev/null || true
    $CONVERT "$raw" -alpha off -fuzz 0 -transparent black -background "$DESKTOP" -flatten -strip "$out" ||
        fail "cannot make $out"
    [ "$($CONVERT "$out" -format '%wx%h' info:)" = "$size" ] || fail "$out is not $size"
    echo "$out"
}

shoot 96 600 100 docs/screenshot.png
shoot 144 900 150 docs/screenshot-150.png
