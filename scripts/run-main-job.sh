#!/bin/bash
# The main job of `make run`: the stand-in service on loopback, a harness peer (alice)
# that talks now and then on channel 10.00, and the desktop client `vokeri` logged in as
# bob on the same channel.
#
# With a display ($DISPLAY set) the client opens its window there, on the system's
# sound devices, and runs until the user quits it. Without one it runs on an Xvfb and a
# JACK dummy server of its own for about 20 s, presses its talk button once with the
# speech sample fed into its microphone (vokeri-jack-feeder), saves screenshots to
# <build>/main-job/ and prints a short report.
set -eu
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/.." && pwd)
out=$build/main-job
rm -rf "$out"
mkdir -p "$out"
pids=()
cleanup() {
    exec 3>&- 2>/dev/null || true
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

# The speech sample of the peer, and headless of the client too: espeak-ng's voice, made
# 44100 Hz mono 16-bit.
espeak-ng -s 150 -w "$out/speech-22k.wav" "Hello Bob. This is Alice, talking through the stand-in service."
sox -q "$out/speech-22k.wav" -r 44100 -c 1 -b 16 "$out/speech.wav"

# The stand-in stops when its input pipe closes, which happens when this script ends.
mkfifo "$out/standin.in"
"$build/standin/vokeri-standin" --port 0 --push-port 0 --port-file "$out/port" \
    --world "$here/harness/talk.world" < "$out/standin.in" > "$out/standin.log" 2>&1 &
pids+=($!)
exec 3> "$out/standin.in"
for _ in $(seq 100); do
    [ -s "$out/port" ] && break
    sleep 0.1
done
port=$(cat "$out/port")

headless=0
[ -z "${DISPLAY:-}" ] && headless=1
if [ $headless = 1 ]; then
    # A display and a clocked sound server of the job's own.
    Xvfb -displayfd 4 -screen 0 1280x1024x24 4> "$out/display" > "$out/xvfb.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        [ -s "$out/display" ] && break
        sleep 0.1
    done
    export DISPLAY=":$(cat "$out/display")"
    export JACK_DEFAULT_SERVER="vokeri-main-job-$$" JACK_NO_START_SERVER=1
    HOME="$out" jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 44100 -p 512 > "$out/jackd.log" 2>&1 &
    pids+=($!)
    sleep 1
fi

# Each program has its own settings, caches and preferences under main-job/.
account() {
    mkdir -p "$out/$1"
    export XDG_CONFIG_HOME="$out/$1" XDG_DATA_HOME="$out/$1" XDG_CACHE_HOME="$out/$1"
}
export VOKERI_NO_SECRET_SERVICE=1 NO_AT_BRIDGE=1 GDK_BACKEND=x11

# The client's preferences point its web API at the stand-in.
printf '<settings>\r\n<archive>\r\n<item>\r\n<name>private.webapi.host</name>\r\n<data>127.0.0.1</data>\r\n</item>\r\n<item>\r\n<name>private.webapi.port</name>\r\n<data>%s</data>\r\n</item>\r\n</archive>\r\n</settings>\r\n' \
    "$port" > "$out/bob.xml"
(account bob; exec "$build/bin/vokeri" -prefspath "$out/bob.xml" -user bob -pass builder > "$out/bob.log" 2>&1) &
client=$!
pids+=($client)

peerSeconds=28
[ $headless = 0 ] && peerSeconds=86400
(account alice; exec "$build/harness/vokeri-harness" --name alice --service "127.0.0.1:$port" --channel 1000 \
    --mic "$out/speech.wav" --talk --talks 1000 --seconds $peerSeconds --speaker "$out/alice-heard.wav" \
    -prefspath "$out/alice/preferences.xml" -user alice -pass wonderland > "$out/alice.log" 2>&1) &
peer=$!
pids+=($peer)

if [ $headless = 0 ]; then
    echo "vokeri runs on $DISPLAY as bob; alice talks on channel 10.00 now and then. Quit vokeri to end."
    wait $client || true
    exit 0
fi

waitline() { # file, text, seconds
    for _ in $(seq $(($3 * 10))); do
        grep -q "$2" "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}
started=$(date +%s)
waitline "$out/bob.log" "Logged in" 20 || true
window=$(xdotool search --sync --name '^Vokeri 3' | head -1)
waitline "$out/bob.log" "Talking: alice" 20 && import -window root "$out/1-peer-talks.png"
waitline "$out/bob.log" "Stopped talking: alice" 20 || true

# The client's microphone, once its input port is there.
"$build/harness/vokeri-jack-feeder" "$out/speech.wav" > "$out/feeder.log" 2>&1 &
pids+=($!)
waitline "$out/feeder.log" "Feeding" 20 || true

# The talk button, where the skin's layout puts it, below the menu bar.
eval "$(xdotool getwindowgeometry --shell "$window")"
# The layout is written one element per line: the space between its tags goes first.
read -r tx ty tw th < <(tr -d '\n' < "$here/Resources/Vokeri.frs/layouts/mainpane.xml" | sed 's/>[[:space:]]*</></g' |
    grep -o '<name>talk</name><kind>[^<]*</kind><position>[0-9]*,[0-9]*</position><size>[0-9]*,[0-9]*' |
    sed 's/.*<position>\([0-9]*\),\([0-9]*\)<\/position><size>\([0-9]*\),\([0-9]*\)/\1 \2 \3 \4/')
xdotool mousemove --sync $((X + tx + tw / 2)) $((Y + HEIGHT - 620 + ty + th / 2)) mousedown 1
sleep 3
import -window root "$out/2-bob-talks.png"
xdotool mouseup 1
while [ $(($(date +%s) - started)) -lt 20 ]; do sleep 0.5; done
import -window root "$out/3-end.png"
xdotool windowfocus --sync "$window" key ctrl+q
wait $client || true
wait $peer || true

last() { grep -h "$1" "$2" | tail -1 | sed "s/^$1//"; }
echo "== vokeri (bob)"
grep -v "^ALSA\|^$\|^0$\|Found font" "$out/bob.log" || true
echo "== report"
echo "logged in:               $(grep -q 'Logged in' "$out/bob.log" && echo yes || echo no)"
echo "channel:                 $(last 'Channel ' "$out/bob.log")"
echo "people on the air:       $(last 'On the air: ' "$out/bob.log")"
echo "heard from the peer:     $(last 'Heard from the channel: ' "$out/bob.log")"
echo "the peer heard us:       $(grep -h 'report:' "$out/alice.log" | sed 's/.*received \([0-9]*\), heard \([0-9.]*\) s/\1 voice frames, \2 s/')"
echo "screenshots:             $out/*.png"
