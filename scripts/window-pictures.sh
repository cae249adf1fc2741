#!/bin/bash
# The pictures of `make screenshots` that the real program takes: vokeri of the build tree
# logged in as bob against vokeri-standin (seed world scripts/pictures.world) on a
# virtual display of its own, once for the main window and once for each window that
# the program opens at start from its preferences. Each picture replaces the one of the
# same code that the headless run made (build/screenshots/<code>.png), the contact sheet
# index.html names them, and main-window.png is the main window's picture made small
# for the README (docs/main-window.png).
#   scripts/window-pictures.sh BUILD_FOLDER
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
here=$(cd "$(dirname "$0")/.." && pwd)
shots="$build/screenshots"
out=$(mktemp -d)
mkdir -p "$shots"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$out"
}
trap cleanup EXIT

# The windows the program reopens from "ui.windowstatus.<code>" (MainWindowStates). The
# message box comes first: it opens by itself for the world's waiting messages, which it
# then shows, and the later runs find them read.
windows="mebx pepr spct aupl aure autk abou chLi peLi geow phot plut tahi chDe peWi"

mkfifo "$out/standin.in"
"$build/standin/vokeri-standin" --port 0 --push-port 0 --port-file "$out/port" \
    --world "$here/scripts/pictures.world" < "$out/standin.in" > "$out/standin.log" 2>&1 &
pids+=($!)
exec 3> "$out/standin.in"
Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4> "$out/display" > "$out/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$out/port" ] && [ -s "$out/display" ] && break
    sleep 0.1
done
port=$(cat "$out/port")
export DISPLAY=":$(cat "$out/display")"
export VOKERI_NO_SECRET_SERVICE=1 NO_AT_BRIDGE=1 GDK_BACKEND=x11
export XDG_CONFIG_HOME="$out" XDG_DATA_HOME="$out" XDG_CACHE_HOME="$out"

item() { printf '<item>\r\n<name>%s</name>\r\n<data>%s</data>\r\n</item>\r\n' "$1" "$2"; }
visible() { xdotool search --onlyvisible --name '.' 2>/dev/null || true; }

# Starts the client with the window open, waits until it shows and saves its picture
# as <code>.png; prints the window's title.
shoot() {
    local code=$1 log="$out/$1.log"
    {
        printf '<settings>\r\n<archive>\r\n'
        item private.webapi.host 127.0.0.1
        item private.webapi.port "$port"
        [ "$code" = main ] || item "ui.windowstatus.$code" 1
        printf '</archive>\r\n</settings>\r\n'
    } > "$out/prefs.xml"
    "$build/bin/vokeri" -prefspath "$out/prefs.xml" -user bob -pass builder > "$log" 2>&1 &
    local client=$! window="" main=""
    for _ in $(seq 150); do
        main=$(xdotool search --onlyvisible --name '^Vokeri 3' 2>/dev/null | head -1 || true)
        if [ -n "$main" ] && grep -q "Logged in" "$log"; then
            if [ "$code" = main ]; then
                window=$main
            else
                window=$(visible | grep -vx "$main" | head -1 || true)
            fi
        fi
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -n "$window" ]; then
        sleep 2 # the replies of the service fill it
        xdotool windowraise "$window"
        sleep 0.5
        # From the screen: a picture of the window alone misses its child windows.
        eval "$(xdotool getwindowgeometry --shell "$window")"
        import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/$code.png"
        xdotool getwindowname "$window"
    fi
    kill "$client" 2>/dev/null || true
    wait "$client" 2>/dev/null || true
}

# The headless run's contact sheet, one figure a line; this run's figures come first.
sheet="$shots/index.html"
[ -f "$sheet" ] || printf '<!DOCTYPE html>\n<html><head><meta charset="utf-8"><title>Vokeri windows</title></head><body>\n<h1>Vokeri windows</h1>\n</body></html>\n' > "$sheet"
figures=""
for code in $windows main; do
    title=$(shoot "$code")
    if [ -z "$title" ]; then
        echo "window-pictures: $code did not open (log: $(tail -3 "$out/$code.log" | tr '\n' ' '))" >&2
        continue
    fi
    echo "window-pictures: $code: $title"
    figures+="<figure><img src=\"$code.png\" alt=\"$code\"><figcaption>$code: $title (against vokeri-standin)</figcaption></figure>"$'\n'
    sed -i "/<img src=\"$code.png\"/d" "$sheet"
done
printf '%s' "$figures" > "$out/figures"
sed -i "/<h1>/r $out/figures" "$sheet"

# The README's picture: 8-bit palette, small.
if command -v pngquant > /dev/null; then
    pngquant --force --strip --output "$shots/main-window.png" 64 "$shots/main.png"
else
    convert "$shots/main.png" -strip -colors 64 PNG8:"$shots/main-window.png"
fi
echo "window-pictures: $sheet; README picture $shots/main-window.png ($(stat -c %s "$shots/main-window.png") bytes)"
