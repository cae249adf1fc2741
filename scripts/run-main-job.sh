#!/bin/bash
# The main job of `make run`: the stand-in service on loopback and two harness clients
# on one channel. alice talks a short speech sample, bob writes what he hears; then a
# short report.
set -eu
build=$(cd "$1" && pwd)
# Absolute: "-prefspath" takes a relative path as a suffix of the default file name.
out=$build/main-job
rm -rf "$out"
mkdir -p "$out"

# The speech sample: espeak-ng's voice, made 44100 Hz mono 16-bit for the harness.
espeak-ng -s 150 -w "$out/speech-22k.wav" "Hello Bob. This is Alice, talking through the stand-in service."
sox -q "$out/speech-22k.wav" -r 44100 -c 1 -b 16 "$out/speech.wav"

# The stand-in stops when its input pipe closes, which happens when this script ends.
mkfifo "$out/standin.in"
"$build/standin/vokeri-standin" --port 0 --push-port 0 --port-file "$out/port" \
    --world "$(dirname "$0")/../harness/talk.world" \
    < "$out/standin.in" > "$out/standin.log" 2>&1 &
standin=$!
exec 3> "$out/standin.in"
trap 'exec 3>&-; kill $standin 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    [ -s "$out/port" ] && break
    sleep 0.1
done
port=$(cat "$out/port")

client() {
    local name=$1 password=$2
    shift 2
    mkdir -p "$out/$name"
    XDG_CONFIG_HOME="$out/$name" XDG_DATA_HOME="$out/$name" XDG_CACHE_HOME="$out/$name" \
    VOKERI_NO_SECRET_SERVICE=1 \
        "$build/harness/vokeri-harness" --name "$name" --service "127.0.0.1:$port" --channel 1234 \
        -prefspath "$out/$name/preferences.xml" -user "$name" -pass "$password" "$@" \
        > "$out/$name.log" 2>&1
}

client bob builder --seconds 16 --speaker "$out/heard.wav" &
listener=$!
sleep 1
client alice wonderland --seconds 14 --mic "$out/speech.wav" --talk &
talker=$!
wait $talker $listener || true

echo "== alice (talks)"
cat "$out/alice.log"
echo "== bob (listens)"
cat "$out/bob.log"
echo "== report"
grep -h "report:" "$out/alice.log" "$out/bob.log"
echo "speech sample: $(soxi -D "$out/speech.wav") s; heard file: $(soxi -D "$out/heard.wav") s written to $out/heard.wav"
