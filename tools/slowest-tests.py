#!/usr/bin/env python3
"""Prints the slowest test programs (or their shards) of a CTest run, from the JUnit file CTest wrote.

    tools/slowest-tests.py build/sanitize/test-results.xml [COUNT]
"""
import sys
import xml.etree.ElementTree as ElementTree


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    try:
        root = ElementTree.parse(sys.argv[1]).getroot()
    except (OSError, ElementTree.ParseError) as error:
        print(f"slowest-tests: cannot read {sys.argv[1]}: {error}", file=sys.stderr)
        return 1
    cases = [(float(case.get("time", "0")), case.get("name", "?")) for case in root.iter("testcase")]
    cases.sort(reverse=True)
    total = sum(seconds for seconds, _ in cases)
    print(f"The {min(count, len(cases))} slowest of {len(cases)} test processes "
          f"({total / 60:.1f} minutes of test time in all):")
    for seconds, name in cases[:count]:
        print(f"  {seconds:8.1f} s  {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
