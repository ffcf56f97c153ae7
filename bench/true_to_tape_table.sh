#!/usr/bin/env bash
# The README's table of tapes that are hard in their own right rather than worn: mixed loading
# speeds, a spoken introduction, a recording started inside a block, a quiet transfer and a
# ZX81 program. Each recording is made here (TZX written in python and rendered by tape2wav, or
# a .P rendered by mame-tools' castool, then shaped with sox) and decoded by morvandell-cli and
# by fuse-emulator-utils' audio2tape. A block counts as exact when its bytes, flag to checksum,
# are those of a block on the tape (each tape block counted once); every other block written is
# wrong, and for morvandell-cli the table also says how many wrong blocks it called OK (plain,
# or OK* after a second reading).
# Usage: bench/true_to_tape_table.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cli=$(cd "${1:-build}" && pwd)/morvandell-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

CLI=$cli python3 - <<'PY'
import collections, json, os, random, struct, subprocess, wave

CLI = os.environ['CLI']
T_STATES = 3500000  # Spectrum clock: TZX timings are in its cycles


def run(*args):
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)


def body(flag, payload):
    b = bytes([flag]) + payload
    check = 0
    for x in b:
        check ^= x
    return b + bytes([check])


def header(name, length):
    name = name.ljust(10)[:10].encode()
    return body(0, bytes([3]) + name + struct.pack('<HHH', length, 0, 32768))


def data(size, seed):
    return body(255, bytes(((i * seed + i // 7) & 255) for i in range(size)))


ROM = dict(pilot=2168, sync1=667, sync2=735, zero=855, one=1710)


def turbo(b, scale, pause=1000):
    """An ID 11 block at `scale` times the ROM loader's pulse lengths."""
    t = {k: round(v * scale) for k, v in ROM.items()}
    pulses = 8063 if b[0] == 0 else 3223
    return (b'\x11' + struct.pack('<HHHHHHBH', t['pilot'], t['sync1'], t['sync2'], t['zero'],
                                  t['one'], pulses, 8, pause)
            + struct.pack('<I', len(b))[:3] + b)


def standard(b, pause=1000):
    return b'\x10' + struct.pack('<HH', pause, len(b)) + b


def tzx(blocks):
    # The level starts low (2B) and two pilot edges close the tape, so that the last real
    # block is followed by an edge whatever the decoder waits for.
    return (b'ZXTape!\x1a\x01\x14' + b'\x2b\x01\x00\x00\x00\x00' + b''.join(blocks)
            + b'\x12' + struct.pack('<HH', 2168, 2))


def block_seconds(b, pulses):
    """Length of a ROM-timed block: pilot, sync and two pulses a bit."""
    ones = sum(bin(x).count('1') for x in b)
    cycles = pulses * 2168 + 667 + 735 + 2 * (ones * 1710 + (len(b) * 8 - ones) * 855)
    return cycles / T_STATES


def data_blocks(path):
    """The bytes of every ID 10 and 11 block of a TZX, skipping every other kind."""
    if not os.path.exists(path):
        return []
    d = open(path, 'rb').read()
    out, i = [], 10
    u16 = lambda o: struct.unpack_from('<H', d, o)[0]
    u24 = lambda o: d[o] | d[o + 1] << 8 | d[o + 2] << 16
    u32 = lambda o: struct.unpack_from('<I', d, o)[0]
    while i < len(d):
        kind, i = d[i], i + 1
        if kind == 0x10:
            n = u16(i + 2); out.append(d[i + 4:i + 4 + n]); i += 4 + n
        elif kind == 0x11:
            n = u24(i + 15); out.append(d[i + 18:i + 18 + n]); i += 18 + n
        elif kind == 0x12: i += 4
        elif kind == 0x13: i += 1 + 2 * d[i]
        elif kind == 0x14: i += 10 + u24(i + 7)
        elif kind == 0x15: i += 8 + u24(i + 5)
        elif kind in (0x18, 0x19, 0x2B): i += 4 + u32(i)
        elif kind in (0x20, 0x23, 0x24): i += 2
        elif kind in (0x21, 0x30): i += 1 + d[i]
        elif kind in (0x22, 0x25, 0x27): pass
        elif kind == 0x32: i += 2 + u16(i)
        elif kind == 0x33: i += 1 + 3 * d[i]
        elif kind == 0x35: i += 20 + u32(i + 16)
        elif kind == 0x5A: i += 9
        else: raise SystemExit(f'{path}: TZX block {kind:02x} not understood')
    return out


def score(tape, written):
    """(exact, wrong indexes) of the blocks `written` against the blocks of `tape`."""
    left = collections.Counter(tape)
    exact, wrong = 0, []
    for n, b in enumerate(written):
        if left[b] > 0:
            left[b] -= 1
            exact += 1
        else:
            wrong.append(n)
    return exact, wrong


def ours(wav, family_args=(), out='ours.tzx'):
    if os.path.exists(out):
        os.remove(out)
    r = run(CLI, 'decode', wav, *family_args, '-o', out, '--json')
    try:
        listed = json.loads(r.stdout)['blocks']
    except ValueError:
        listed = []
    return [e['check'] for e in listed if e['type'] == 'Datas:']


def theirs(wav):
    if os.path.exists('theirs.tzx'):
        os.remove('theirs.tzx')
    run('audio2tape', wav, 'theirs.tzx')
    return data_blocks('theirs.tzx')


def render(blocks, name, rate):
    open(name + '.tzx', 'wb').write(tzx(blocks))
    subprocess.run(['tape2wav', '-r', str(rate), name + '.tzx', name + '.wav'], check=True,
                   stdout=subprocess.DEVNULL)
    return name + '.wav'


rows = []


def counts(tape, wav):
    """(exact, wrong, wrong called OK) for morvandell-cli, then (exact, wrong) for audio2tape."""
    checks = ours(wav)
    exact, wrong = score(tape, data_blocks('ours.tzx'))
    called_ok = sum(1 for n in wrong if n < len(checks) and checks[n].startswith('OK'))
    a_exact, a_wrong = score(tape, theirs(wav))
    return exact, len(wrong), called_ok, a_exact, len(a_wrong)


def row(what, on_tape, c):
    return f'| {what} | {on_tape} | {c[0]} | {c[1]} ({c[2]} called OK) | {c[3]} | {c[4]} |'


def spectrum_row(what, tape, wav):
    rows.append(row(what, len(tape), counts(tape, wav)))


# Mixed speeds: a ROM-timed pair, then a pair at 0.7 of the ROM timing, 22050 Hz 8-bit.
mixed = [header('loader', 300), data(300, 37), header('fast', 2000), data(2000, 11)]
wav = render([standard(mixed[0]), standard(mixed[1]), turbo(mixed[2], 0.7),
              turbo(mixed[3], 0.7)], 'mixed', 22050)
subprocess.run(['sox', '-V1', wav, '-b', '8', 'mixed8.wav'], check=True)
spectrum_row('mixed speeds (ROM, then 0.7 ROM timing), 22050 Hz 8-bit', mixed, 'mixed8.wav')
subprocess.run(['sox', '-V1', wav, '-b', '8', 'mixed-lp.wav', 'lowpass', '3000'], check=True)
spectrum_row('the same, low-passed at 3 kHz', mixed, 'mixed-lp.wav')

# A voice-like introduction: bursts of band-limited noise, syllable-long, before the pair. Ten
# different intros (seeded, so the table comes out the same each time) give twenty blocks.
pair = [header('after talk', 1500), data(1500, 23)]
wav = render([standard(b) for b in pair], 'pair', 44100)
voiced = (0, 0, 0, 0, 0)
for seed in range(10):
    noise = random.Random(seed)
    with wave.open('noise.wav', 'wb') as w:
        w.setnchannels(1); w.setsampwidth(1); w.setframerate(44100)
        w.writeframes(bytes(noise.randrange(256) for _ in range(4 * 44100)))
    subprocess.run(['sox', '-V1', 'noise.wav', '-b', '8', 'voice.wav', 'sinc', '300-3000',
                    'tremolo', str(2 + seed % 4), '100', 'gain', '-n', '-3', 'pad', '0', '1'],
                   check=True)
    subprocess.run(['sox', '-V1', 'voice.wav', wav, 'voiced.wav'], check=True)
    voiced = tuple(a + b for a, b in zip(voiced, counts(pair, 'voiced.wav')))
rows.append(row('voice-like intro (4 s of noise bursts) before a pair, ten intros',
                len(pair) * 10, voiced))

# The recording starts half-way through the bytes of its first block, a long data block.
cut = [data(2000, 5), header('whole', 800), data(800, 29)]
wav = render([standard(b) for b in cut], 'cut', 44100)
start = block_seconds(cut[0][:1000], 3223)
subprocess.run(['sox', '-V1', wav, 'cut-start.wav', 'trim', f'{start:.4f}'], check=True)
spectrum_row('recording cut inside a first block (whole blocks on tape)', cut[1:], 'cut-start.wav')

# Quiet: peaks at -24 dBFS, 48 kHz.
quiet = [header('quiet', 1200), data(1200, 13), header('quieter', 400), data(400, 41)]
wav = render([standard(b) for b in quiet], 'quiet', 48000)
subprocess.run(['sox', '-V1', wav, '-b', '16', 'quiet-24.wav', 'gain', '-n', '-24'], check=True)
spectrum_row('quiet, peaks at -24 dBFS, 48 kHz', quiet, 'quiet-24.wav')

# ZX81: a consistent .P (a program, a collapsed display, no variables) rendered by castool,
# coupled through 80 Hz, 22050 Hz 8-bit. audio2tape reads no ZX81 tape.
size = 1500
d_file = 0x407D + size
variables = d_file + 25
program = bytearray(((i * 3 + i // 5 + 3) & 255) for i in range(variables + 1 - 0x4009))
program[0] = 0
for address, word in ((0x400C, d_file), (0x400E, d_file + 1), (0x4010, variables),
                      (0x4014, variables + 1)):
    program[address - 0x4009:address - 0x4009 + 2] = struct.pack('<H', word)
program[d_file - 0x4009:-1] = b'\x76' * (variables - d_file)
program[-1] = 0x80
open('source.p', 'wb').write(program)
run('castool', 'convert', 'zx81_p', 'source.p', 'zx81.wav')
subprocess.run(['sox', '-V1', 'zx81.wav', '-r', '22050', '-b', '8', 'zx81-ac.wav', 'gain', '-3',
                'highpass', '80'], check=True)
checks = ours('zx81-ac.wav', ('--family', 'zx81'), 'ours.p')
got = open('ours.p', 'rb').read() if os.path.exists('ours.p') else b''
same = got[:len(program)] == bytes(program) and not got[len(program):].strip(b'\0')
wrong = 0 if same or not got else 1
called_ok = 1 if wrong and checks[:1] in (['OK'], ['OK*']) else 0
rows.append(f'| ZX81 .P, 80 Hz AC coupling, 22050 Hz 8-bit | 1 | {int(same)} '
            f'| {wrong} ({called_ok} called OK) | - | - |')

print('| Recording | Blocks on tape | morvandell-cli exact | morvandell-cli wrong '
      '| audio2tape exact | audio2tape wrong |')
print('|---|---|---|---|---|---|')
print('\n'.join(rows))
PY
