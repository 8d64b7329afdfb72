#!/usr/bin/env python3
"""Fails when the folders under a source folder include each other in a cycle.

Usage: check_include_rooms.py <folder> <include prefix>
       e.g. check_include_rooms.py src/metafile metafile/

Every folder (nested ones too) is one room; a file's include of "<prefix>x/y.h" is an
edge from its room to the room "x". The rooms must form a graph without cycles, so
that they read bottom-up as the includes do. Each cycle found is printed with one
include per edge, to show where to cut it.
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def room_of(path):
    room = os.path.dirname(path)
    return room if room else "."


def read_edges(root, prefix):
    edges = {}  # (from room, to room) -> an example "file -> include"
    rooms = set()
    for folder, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp", ".c")):
                continue
            path = os.path.join(folder, name)
            here = room_of(os.path.relpath(path, root))
            rooms.add(here)
            with open(path, encoding="utf-8") as source:
                for line in source:
                    match = INCLUDE.match(line)
                    if not match or not match.group(1).startswith(prefix):
                        continue
                    there = room_of(match.group(1)[len(prefix):])
                    if there != here:
                        edges.setdefault((here, there), f"{os.path.relpath(path, root)} -> {match.group(1)}")
    return rooms, edges


def cycles(rooms, edges):
    """The strongly connected components of more than one room (Tarjan)."""
    successors = {room: sorted(t for (f, t) in edges if f == room) for room in rooms}
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(room):
        index[room] = low[room] = len(index)
        stack.append(room)
        on_stack.add(room)
        for other in successors.get(room, []):
            if other not in index:
                visit(other)
                low[room] = min(low[room], low[other])
            elif other in on_stack:
                low[room] = min(low[room], index[other])
        if low[room] == index[room]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == room:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for room in sorted(rooms):
        if room not in index:
            visit(room)
    return found


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    root, prefix = sys.argv[1], sys.argv[2]
    rooms, edges = read_edges(root, prefix)
    if not rooms:
        sys.exit(f"{root}: no sources")
    found = cycles(rooms, edges)
    for component in found:
        print("rooms that include each other: " + ", ".join(component))
        for (here, there), example in sorted(edges.items()):
            if here in component and there in component:
                print(f"  {here} -> {there}: {example}")
    if found:
        sys.exit(1)
    print(f"{len(rooms)} rooms under {root}, no cycle")


if __name__ == "__main__":
    main()
