#!/usr/bin/python3
"""Lists the font files of the font packages that scripts/packages.txt installs, for
the corpus tests and the golden makers: those fonts, and only those, are what every
machine that ran scripts/setup.sh holds, whatever else it has installed.

  package_fonts.txt  one absolute path per line, sorted: every .ttf, .otf and .ttc
                     that dpkg lists for the packages named fonts-* in packages.txt

Run: /usr/bin/python3 list_package_fonts.py  (writes into the folder of this script)
"""
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGES = os.path.join(HERE, "..", "..", "..", "scripts", "packages.txt")


def font_packages():
    with open(PACKAGES) as listing:
        names = [line.split("#")[0].strip() for line in listing]
    return [name for name in names if name.startswith("fonts-")]


def package_fonts():
    paths = set()
    for package in font_packages():
        listed = subprocess.run(["dpkg", "-L", package], check=True, capture_output=True, text=True).stdout
        for path in listed.splitlines():
            if path.endswith((".ttf", ".otf", ".ttc")) and os.path.isfile(path):
                paths.add(path)
    return sorted(paths)


def main():
    with open(os.path.join(HERE, "package_fonts.txt"), "w") as out:
        out.write("\n".join(package_fonts()) + "\n")


if __name__ == "__main__":
    main()
