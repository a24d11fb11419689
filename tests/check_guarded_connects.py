#!/usr/bin/env python3
"""Fails when a window class connects a handler with a plain connect.

Every handler of a window (TForm...) runs under the error guard: it is connected through
ConnectGuarded, so that an error it throws is shown and no exception crosses Qt's signal code.
This scans the program's sources under every windows/ folder (not the tests' own) and reports each
plain connect (connect or QObject::connect) made in a member function of a window class, or that
connects a member function of a window class wherever it stands. The model, view and delegate
classes beside the windows keep their own plain connections: they run no handler of the
operator. It also reads app/, where the windows are wired together: every connection made there
runs a handler, so any plain connect in app/ is reported.

Usage: check_guarded_connects.py <source folder>
"""
import pathlib
import re
import sys

# A member function of a window class begins: "TForm2::TForm2(", "void TForm4::ResetZoomFonts(".
FUNCTION = re.compile(r'^(?:[\w:<>&*, ]+\s+)?(TForm\w*)::~?\w+\s*\(')
PLAIN_CONNECT = re.compile(r'(?<![\w:])(?:QObject::)?connect\s*\(')
WINDOW_SLOT = re.compile(r'&TForm\w*::\w+')


def strip(line):
    """The line without its comment and the texts of its string literals."""
    line = re.sub(r'"(?:[^"\\]|\\.)*"', '""', line)
    return line.split('//', 1)[0]


def faults(path, wiring=False):
    found = []
    in_window = False
    depth = 0
    lines = path.read_text(encoding='utf-8').splitlines()
    statement = ''
    for number, raw in enumerate(lines, 1):
        line = strip(raw)
        if depth == 0 and FUNCTION.match(line):
            in_window = True
        if PLAIN_CONNECT.search(line):
            statement = line
            start = number
        elif statement:
            statement += line
        if statement and ';' in line:
            if wiring or in_window or WINDOW_SLOT.search(statement):
                found.append(f'{path}:{start}: {lines[start - 1].strip()}')
            statement = ''
        depth += line.count('{') - line.count('}')
        if depth <= 0:
            depth = 0
            if '}' in line:
                in_window = False
    return found


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else '.')
    found = []
    for path in sorted(root.glob('**/windows/*')):
        top = path.relative_to(root).parts[0]
        if path.suffix in ('.cpp', '.h') and not top.startswith('build') and top not in ('tests', 'bench'):
            found += faults(path)
    for path in sorted(root.glob('app/*')):
        if path.suffix in ('.cpp', '.h'):
            found += faults(path, wiring=True)
    for f in found:
        print(f'plain connect of a window handler (use ConnectGuarded): {f}')
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
