"""R7000.DIR files for the directory's figures: every one of the 500 slots
filled, or none.

The names differ in length and wording from entry to entry, as an operator's
list does, so that no page turn can get away with rewriting a few digits.
"""

SLOTS = 500
MODES = ("AM", "FM", "FMN", "SSB")
PLACES = ("ALBANY", "BOSTON", "CAPE MAY", "DENVER", "EL PASO", "FARGO", "GALVESTON",
          "HELENA", "IRVINE", "JUNEAU", "KEY WEST", "LAREDO", "MOBILE")
SERVICES = ("APPROACH", "TOWER", "ATIS", "COAST GUARD", "MARINE OPS", "FIRE DISPATCH",
            "WEATHER", "RAIL YARD", "REPEATER", "GROUND CONTROL", "TAXI", "POLICE")


def EntryName(number):
    """At most 30 characters, the longest a name may be; unique by its number."""
    place = PLACES[number * 7 % len(PLACES)]
    service = SERVICES[number * 5 % len(SERVICES)]
    return f"{place} {service} {number}"[:30]


def EntryLine(number):
    megahertz = 118 + number * 1.7325 % 800
    return f"{EntryName(number)},{megahertz:.4f},{MODES[number % len(MODES)]}\r\n"


def WriteFullDirectory(path):
    with open(path, "w", newline="") as directory:
        directory.write(f" {SLOTS} \r\n")
        for number in range(1, SLOTS + 1):
            directory.write(EntryLine(number))


def WriteEmptyDirectory(path):
    with open(path, "w", newline="") as directory:
        directory.write(" 0 \r\n")
