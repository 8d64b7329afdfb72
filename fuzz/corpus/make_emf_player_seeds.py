#!/usr/bin/env python3
"""Writes the byte-built seed of fuzz_emf_player: one EMF with a record of each family
the corpus files lack (text with advances, bitmaps, regions, POLYDRAW, clip regions,
gradients, constant-alpha blending)."""
import os
import struct

def rec(rtype, body):
    body += b"\0" * (-len(body) % 4)
    return struct.pack("<II", rtype, len(body) + 8) + body

def i32(*values):
    return struct.pack("<%di" % len(values), *values)

bounds = i32(0, 0, 0, 0)
dib = i32(40, 2, 2) + struct.pack("<HHIIiiII", 1, 24, 0, 16, 2835, 2835, 0, 0)
bits = bytes([0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0])
identity = struct.pack("<6f", 1, 0, 0, 1, 0, 0)
region = struct.pack("<IIII", 32, 1, 1, 16) + i32(0, 0, 4, 4) + i32(0, 0, 4, 4)

records = b""
text = "Hi".encode("utf-16-le")
records += rec(84, bounds + i32(1) + struct.pack("<ff", 1, 1) + i32(5, 6, 2, 76, 0, 1, 2, 11, 12, 80) + text + i32(7, 8))
records += rec(76, bounds + i32(10, 20, 30, 40) + struct.pack("<I", 0x00CC0020) + i32(0, 0) + identity
               + struct.pack("<IIIiIi", 0xFFFFFF, 0, 100, 40, 140, 16) + dib + bits)
records += rec(114, bounds + i32(0, 0, 2, 2) + bytes([0, 0, 128, 0]) + i32(0, 0) + identity
               + struct.pack("<IIIiIi", 0, 0, 108, 40, 148, 16) + i32(2, 2) + dib + bits)
records += rec(39, struct.pack("<IIII", 1, 0, 0x0000FF, 0))
records += rec(71, bounds + i32(48, 1) + region)
records += rec(75, i32(48, 1) + region)
records += rec(56, bounds + i32(4) + i32(1, 1, 2, 2, 3, 3, 4, 4) + bytes([6, 2, 4, 4]))
records += rec(118, bounds + i32(2, 1, 0) + i32(0, 0) + struct.pack("<4H", 0xFF00, 0, 0, 0)
               + i32(10, 10) + struct.pack("<4H", 0, 0, 0x8000, 0) + i32(0, 1))

header = struct.pack("<II", 1, 108) + i32(0, 0, 99, 99, 0, 0, 2646, 2646)
header += struct.pack("<IIIIHHIII", 0x464D4520, 0x10000, 0, 0, 1, 0, 0, 0, 0)
header += i32(1280, 1024, 320, 240, 0, 0, 0, 320000, 240000)
eof = struct.pack("<IIIII", 14, 20, 0, 16, 20)
data = header + records + eof
data = data[:48] + struct.pack("<I", len(data)) + data[52:]

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "emf_player", "byte-built-records.emf")
with open(out, "wb") as f:
    f.write(data)
