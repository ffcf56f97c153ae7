#!/usr/bin/env python3
"""Writes the fuzzers' seed files into fuzz/seeds/.

load/: a short tape signal (a pilot tone, a sync pulse and a few bits as a square wave) in
every format the installed libsndfile can write, which are the formats it reads, plus a RAW
file. decode/: the option bytes the decode fuzzer reads, then a short Spectrum block as samples,
once for each family and output kind.

The files are small (a few hundred samples) so the fuzzers start fast. Run it again after
libsndfile gains a format: python3 fuzz/make_seeds.py
"""
import ctypes
import ctypes.util
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# libsndfile's format codes and commands (sndfile.h).
SFM_WRITE = 0x20
SFC_GET_FORMAT_MAJOR_COUNT = 0x1030
SFC_GET_FORMAT_MAJOR = 0x1031
MAJOR_WAV = 0x010000
MAJOR_RAW = 0x040000
MAJOR_SD2 = 0x160000
MAJOR_OGG = 0x200000
SUBTYPES = {"pcm_s8": 0x0001, "pcm_16": 0x0002, "pcm_24": 0x0003, "pcm_32": 0x0004,
            "pcm_u8": 0x0005, "float": 0x0006, "double": 0x0007, "ulaw": 0x0010,
            "alaw": 0x0011, "ima_adpcm": 0x0012, "ms_adpcm": 0x0013, "gsm610": 0x0020,
            "dwvw_16": 0x0041, "dpcm_16": 0x0051, "vorbis": 0x0060, "opus": 0x0064,
            "alac_16": 0x0070, "mp3": 0x0082}
# File name stems of the containers (several share an extension).
LABELS = {0x020000: "aiff", 0x030000: "au", 0x050000: "paf", 0x060000: "svx", 0x070000: "nist",
          0x080000: "voc", 0x0A0000: "ircam", 0x0B0000: "w64", 0x0C0000: "mat4",
          0x0D0000: "mat5", 0x0E0000: "pvf", 0x0F0000: "xi", 0x100000: "htk", 0x110000: "sds",
          0x120000: "avr", 0x130000: "wavex", 0x170000: "flac", 0x180000: "caf",
          0x190000: "wve", 0x200000: "ogg", 0x210000: "mpc2k", 0x220000: "rf64",
          0x230000: "mpeg"}
# The subtypes tried for a container, in order: the first it takes is used.
PREFERRED = ["pcm_16", "pcm_u8", "pcm_s8", "float", "dwvw_16", "dpcm_16", "gsm610", "alac_16",
             "mp3", "vorbis", "alaw"]
# WAV gets every width the loader converts, and the codecs of its own.
WAV_SUBTYPES = ["pcm_u8", "pcm_16", "pcm_24", "pcm_32", "float", "double", "ulaw", "alaw",
                "ima_adpcm", "ms_adpcm", "gsm610"]


class SfInfo(ctypes.Structure):
    _fields_ = [("frames", ctypes.c_int64), ("samplerate", ctypes.c_int),
                ("channels", ctypes.c_int), ("format", ctypes.c_int),
                ("sections", ctypes.c_int), ("seekable", ctypes.c_int)]


class SfFormatInfo(ctypes.Structure):
    _fields_ = [("format", ctypes.c_int), ("name", ctypes.c_char_p),
                ("extension", ctypes.c_char_p)]


def tape_signal(rate=22050, samples=600):
    """Half waves of a pilot tone, a short sync, then bits 0 and 1, as signed 16-bit values."""
    half_waves = [14] * 24 + [4, 5] + [5, 5, 10, 10] * 6
    out = []
    level = 12000
    while len(out) < samples:
        for length in half_waves:
            out += [level] * max(1, round(length * rate / 22050))
            level = -level
        out += [0] * (rate // 100)
    return out[:samples]


def spectrum_block(payload, pilot_half_waves=300, rate=22050):
    """A Spectrum ROM block (flag 0xFF, payload, checksum) as unsigned 8-bit samples: pilot,
    sync, bits as pairs of half waves, with the ROM's lengths in T-states at 3.5 MHz."""
    body = bytes([0xFF]) + payload
    check = 0
    for byte in body:
        check ^= byte
    body += bytes([check])
    half_waves = [2168] * pilot_half_waves + [667, 735]
    for byte in body:
        for bit in range(7, -1, -1):
            half_waves += [1710 if byte >> bit & 1 else 855] * 2
    out = [128] * (rate // 100)
    due, high = float(len(out)), True
    for tstates in half_waves:
        due += tstates * rate / 3500000
        out += [228 if high else 28] * (round(due) - len(out))
        high = not high
    out += [128] * (rate // 100)
    return bytes(out)


def write_sound(lib, path, fmt, rate, channels, samples):
    info = SfInfo(0, rate, channels, fmt, 0, 0)
    if not lib.sf_format_check(ctypes.byref(info)):
        return False
    handle = lib.sf_open(path.encode(), SFM_WRITE, ctypes.byref(info))
    if not handle:
        return False
    frames = [s for s in samples for _ in range(channels)]
    buffer = (ctypes.c_short * len(frames))(*frames)
    written = lib.sf_writef_short(handle, buffer, ctypes.c_int64(len(samples)))
    lib.sf_close(handle)
    if written != len(samples):
        os.remove(path)
        return False
    return True


def make_load_seeds(lib):
    folder = os.path.join(HERE, "seeds", "load")
    os.makedirs(folder, exist_ok=True)
    signal = tape_signal()
    made = []

    def make(name, fmt, rate=22050, channels=1, samples=signal):
        path = os.path.join(folder, name)
        if write_sound(lib, path, fmt, rate, channels, samples):
            made.append(name)

    for subtype in WAV_SUBTYPES:
        make("wav_" + subtype + ".wav", MAJOR_WAV | SUBTYPES[subtype])
    make("wav_pcm_16_stereo_44100.wav", MAJOR_WAV | SUBTYPES["pcm_16"], 44100, 2,
         tape_signal(44100))
    count = ctypes.c_int(0)
    lib.sf_command(None, SFC_GET_FORMAT_MAJOR_COUNT, ctypes.byref(count), ctypes.sizeof(count))
    for index in range(count.value):
        major = SfFormatInfo(index, None, None)
        lib.sf_command(None, SFC_GET_FORMAT_MAJOR, ctypes.byref(major), ctypes.sizeof(major))
        # RAW is the loader's own; SD2 keeps its header in a second file.
        if major.format in (MAJOR_WAV, MAJOR_RAW, MAJOR_SD2):
            continue
        extension = major.extension.decode()
        label = LABELS.get(major.format, "major%02x" % (major.format >> 16))
        names = ["vorbis", "opus"] if major.format == MAJOR_OGG else PREFERRED
        for subtype in names:
            rate = 48000 if subtype == "opus" else 22050
            name = "%s_%s.%s" % (label, subtype, extension)
            before = len(made)
            make(name, major.format | SUBTYPES[subtype], rate, 1, tape_signal(rate))
            if len(made) > before and major.format != MAJOR_OGG:
                break
    raw = bytes(128 + s // 256 for s in signal)
    with open(os.path.join(folder, "tape.raw"), "wb") as out:
        out.write(raw)
    made.append("tape.raw")
    # An 8-bit WAV whose data starts with "OggS", which libsndfile takes for an Ogg stream.
    data = b"OggS" + raw
    with open(os.path.join(folder, "wav_pcm_u8_oggs.wav"), "wb") as out:
        out.write(b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " +
                  struct.pack("<IHHIIHH", 16, 1, 1, 22050, 22050, 1, 8) + b"data" +
                  struct.pack("<I", len(data)) + data)
    made.append("wav_pcm_u8_oggs.wav")
    return made


def make_decode_seeds():
    folder = os.path.join(HERE, "seeds", "decode")
    os.makedirs(folder, exist_ok=True)
    samples = spectrum_block(b"seed")
    # family, threshold, method, trigger (2), ignore (2), flags, byte start, range start (2),
    # range length (2); flags: 1/2/4 threshold/trigger/ignore automatic, 8 a range, bits 4-6
    # the output kind, 128 JSON.
    for family in range(10):
        for output in range(8):
            if (family + output) % 3:  # every family and every output, not every pair
                continue
            flags = 7 | (output << 4) | (128 if family % 2 else 0)
            head = struct.pack("<BBBHHBBHH", family, 140, family % 3, 0, 0, flags, 0, 0, 0)
            name = "family%d_output%d" % (family, output)
            with open(os.path.join(folder, name), "wb") as out:
                out.write(head + samples)
    head = struct.pack("<BBBHHBBHH", 0, 150, 0, 300, 40, 8 | (1 << 4), 3, 100, 1500)
    with open(os.path.join(folder, "levels_and_range"), "wb") as out:
        out.write(head + samples)


def main():
    lib = ctypes.CDLL(ctypes.util.find_library("sndfile") or "libsndfile.so.1")
    lib.sf_open.restype = ctypes.c_void_p
    lib.sf_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.POINTER(SfInfo)]
    lib.sf_writef_short.restype = ctypes.c_int64
    lib.sf_writef_short.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int64]
    lib.sf_close.argtypes = [ctypes.c_void_p]
    lib.sf_command.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
    made = make_load_seeds(lib)
    make_decode_seeds()
    print("load seeds:", " ".join(made))


if __name__ == "__main__":
    main()
