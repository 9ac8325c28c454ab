#!/usr/bin/env python3
"""A model of the zip engine's US lookups, written from the description of the searches alone.

Input (argv[1]), one item a line, fields separated by "|":
  S|state|alpha       a state of the state table
  R|state|low|high    a valid ZIP range of a state
  E|state|zip         a ZIP exception of a state
  Z|state|zip|geo|county|city   a zip master record (ZIP+4 absent: "0000")
  Q|state|zip|city    a request (fields may be empty)
Output: one line a request, "code|entry;entry;...", each entry the fields state, ZIP, range end,
geo, ZIP+4 low, ZIP+4 high, city, county code, county name and city-limits flag, each without
trailing blanks, joined by one blank, the whole without trailing blanks; a NUL shown as "~".
"""
import sys

LIMIT = 300


def load(path):
    states, ranges, exceptions, records, queries = {}, {}, {}, [], []
    with open(path) as f:
        for line in f:
            parts = line.rstrip("\n").split("|")
            kind = parts[0]
            if kind == "S":
                states[int(parts[1])] = parts[2]
            elif kind == "R":
                ranges.setdefault(int(parts[1]), []).append((parts[2], parts[3]))
            elif kind == "E":
                exceptions.setdefault(int(parts[1]), []).append(parts[2])
            elif kind == "Z":
                state, zip_code, geo, county, city = parts[1:6]
                records.append({"state": state, "zip": zip_code, "geo": geo, "county": county,
                                "city": city.ljust(26)})
            elif kind == "Q":
                queries.append((parts[1], parts[2], parts[3]))
    return states, ranges, exceptions, records, queries


def valid(ranges, exceptions, state, zip_code):
    if len(zip_code) != 5 or not zip_code.isdigit():
        return False
    if any(low <= zip_code <= high for low, high in ranges.get(state, [])):
        return True
    return zip_code in exceptions.get(state, [])


def entry(state, zip_code="", range_end="", geo="", low="", high="", city="", county=""):
    fields = [state, zip_code, range_end, geo, low, high, city.rstrip(" "), county, "", " "]
    return " ".join(f.rstrip(" ") for f in fields).rstrip(" ")


class Lookup:
    def __init__(self, data, state_text, zip_code, city):
        self.states, self.ranges, self.exceptions, records, _ = data
        self.state = state_text
        self.zip = zip_code
        self.city = city.ljust(26)
        self.by_key0 = sorted(records, key=lambda r: (r["state"], r["zip"], r["geo"]))
        self.by_key1 = sorted(records, key=lambda r: (r["state"], r["city"], r["zip"], r["geo"]))
        self.entries = []

    def by_zip(self):
        found = [r for r in self.by_key0 if r["state"] == self.state and r["zip"] == self.zip]
        for r in found[:LIMIT - len(self.entries)]:
            self.entries.append(entry(r["state"], r["zip"], "", r["geo"], "0000", "0000", r["city"], r["county"]))
        if not found:
            return 14
        return 0 if len(found) == 1 else 41

    def by_city_zip(self):
        found = [r for r in self.by_key1
                 if r["state"] == self.state and r["city"] == self.city and r["zip"] == self.zip]
        for r in found[:LIMIT]:
            self.entries.append(entry(r["state"], r["zip"], "", r["geo"], "", "", r["city"], r["county"]))
        if found:
            return 0 if len(found) == 1 else 29
        if self.by_zip() != 14:
            return 18
        return self.by_city()

    def by_city(self):
        # Ranges of consecutive ZIPs in one county: [first zip, last zip or None, geo, county].
        groups = []
        previous = None
        for r in self.by_key1:
            if len(groups) == LIMIT:
                break
            if r["state"] != self.state or r["city"] != self.city:
                continue
            number = int(r["zip"])
            if groups and r["county"] == groups[-1][3]:
                if number == previous:
                    continue
                if number == previous + 1:
                    groups[-1][1] = r["zip"]
                    groups[-1][2] = ""
                    previous = number
                    continue
            groups.append([r["zip"], None, r["geo"], r["county"], r["city"]])
            previous = number
        for first, last, geo, county, city in groups:
            self.entries.append(entry(self.state, first, last or "", geo, "", "", city, county))
        code = 0 if len(groups) <= 1 else 42
        if self.zip.strip():
            return 17 if groups else 16
        return code if groups else 15

    def other_states(self):
        for state in range(1, 100):
            if valid(self.ranges, self.exceptions, state, self.zip):
                self.entries.append("%02d ~" % state)
        return 30 if self.entries else 14

    def run(self):
        state = int(self.state)
        zip_given = self.zip.strip() != ""
        city_given = self.city.strip() != ""
        zip_valid = zip_given and valid(self.ranges, self.exceptions, state, self.zip)
        if zip_given and city_given and zip_valid:
            return self.by_city_zip()
        if city_given:
            return self.by_city()
        if zip_valid:
            return self.by_zip()
        return self.other_states()


def state_number(states, given):
    if given.isdigit():
        return int(given)
    return next(n for n, alpha in states.items() if alpha == given)


def main():
    data = load(sys.argv[1])
    for state, zip_code, city in data[4]:
        lookup = Lookup(data, "%02d" % state_number(data[0], state), zip_code.ljust(5)[:5], city)
        code = lookup.run()
        print("%d|%s" % (code, ";".join(lookup.entries)))


if __name__ == "__main__":
    main()
