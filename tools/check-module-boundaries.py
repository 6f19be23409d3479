#!/usr/bin/env python3
"""Checks the engine's module boundaries against the sources' own #include lines.

    tools/check-module-boundaries.py <manifest>

CMake writes the manifest when it configures a test build (vorn_write_boundary_manifest in
cmake/VornTargets.cmake): the folders includes are searched in, and every target of the project with its
sources, the project targets it links and, for a module, the folder it owns. A file belongs to the module
whose folder holds it. Two rules; each break is printed as "file:line: ..." and makes the exit status 1:

- A file includes a module's header only where that module is linked: a source, in the targets it is built
  into, directly or through what they link; a module's header, in its own module and those of its DEPENDS.
  A header that belongs to no module (the tests' and fuzz targets' support headers) is read as a part of
  every target that includes it.
- Within the modules of AREA_MODULES, no two area folders (EngineModules/Core/Text/, .../Math/, ...) include
  each other both ways. The files at a module's root stand above its areas and are no area.
"""
import json
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
TARGET_NAME = re.compile(r'[A-Za-z0-9_.+-]+')
HEADER_SUFFIXES = ('.h', '.hpp')
SOURCE_SUFFIXES = ('.c', '.cpp') + HEADER_SUFFIXES
# The modules whose area folders form a one-way tree.
AREA_MODULES = ('vorn_core', 'vorn_motion')


class Project:
    def __init__(self, manifest):
        self.root = manifest['source_dir']
        self.include_roots = manifest['include_roots']
        self.targets = {target['name']: target for target in manifest['targets']}
        for target in self.targets.values():
            # Links may be wrapped in generator expressions ("$<LINK_LIBRARY:WHOLE_ARCHIVE,vorn_rill>").
            target['linked'] = {name for link in target['links'] for name in TARGET_NAME.findall(link)
                                if name in self.targets}
        self.module_folders = {name: target['module_folder'] for name, target in self.targets.items()
                               if target['module_folder']}
        self.include_cache = {}

    def relative(self, path):
        return os.path.relpath(path, self.root)

    def includes_of(self, path):
        """[(line number, text as written, the file it names or None)], found as the compiler finds them."""
        if path not in self.include_cache:
            found = []
            with open(path, encoding='utf-8', errors='replace') as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if match:
                        found.append((number, match.group(1), self.resolve(path, match.group(1))))
            self.include_cache[path] = found
        return self.include_cache[path]

    def resolve(self, including, text):
        for folder in [os.path.dirname(including)] + self.include_roots:
            candidate = os.path.normpath(os.path.join(folder, text))
            if os.path.isfile(candidate):
                return candidate
        return None

    def module_of(self, path):
        """The module whose folder holds the file, the innermost one; None for a file of no module."""
        owner, owner_folder = None, ''
        for name, folder in self.module_folders.items():
            if path.startswith(folder + os.sep) and len(folder) > len(owner_folder):
                owner, owner_folder = name, folder
        return owner

    def linked_from(self, name):
        """The target and every project target it links, directly or through them."""
        seen, pending = set(), [name]
        while pending:
            current = pending.pop()
            if current not in seen:
                seen.add(current)
                pending.extend(self.targets[current]['linked'])
        return seen


def check_includes(project, path, reader, allowed, failures, read):
    """The includes of a file read as a part of reader, which may use the modules in allowed. Headers of no
    module are a part of it too and are followed."""
    if path in read:
        return
    read.add(path)
    for line, text, resolved in project.includes_of(path):
        if resolved is None or not resolved.startswith(project.root + os.sep):
            continue
        module = project.module_of(resolved)
        if module is None:
            if resolved.endswith(HEADER_SUFFIXES):
                check_includes(project, resolved, reader, allowed, failures, read)
        elif module not in allowed:
            failures.append(f'{project.relative(path)}:{line}: includes "{text}" of {module}, which {reader} '
                            f'does not link')


def check_targets(project, failures):
    for name in sorted(project.targets):
        allowed = project.linked_from(name)
        for source in project.targets[name]['sources']:
            if source.endswith(SOURCE_SUFFIXES) and os.path.isfile(source):
                check_includes(project, source, name, allowed, failures, set())


def check_module_headers(project, failures):
    """A header that no source of its module includes is a part of the module all the same."""
    for name, folder in sorted(project.module_folders.items()):
        allowed = project.linked_from(name)
        for header in files_below(folder, HEADER_SUFFIXES):
            if project.module_of(header) == name:
                check_includes(project, header, name, allowed, failures, set())


def check_areas(project, failures):
    for name in AREA_MODULES:
        folder = project.module_folders.get(name)
        if folder is None:
            continue
        arrows = defaultdict(list)  # (including area, included area) -> ['file:line', ...]
        for path in files_below(folder, SOURCE_SUFFIXES):
            area = area_of(folder, path)
            for line, _, resolved in project.includes_of(path) if area else []:
                included_area = area_of(folder, resolved) if resolved else None
                if included_area and included_area != area:
                    arrows[(area, included_area)].append(f'{project.relative(path)}:{line}')
        for (first, second), places in sorted(arrows.items()):
            back = arrows.get((second, first))
            if first < second and back:
                failures.append(f'{places[0]}: area {first}/ of {name} includes {second}/, which includes it back '
                                f'at {back[0]} ({len(places)} and {len(back)} such includes)')


def files_below(folder, suffixes):
    for directory, subfolders, files in os.walk(folder):
        subfolders.sort()
        for file in sorted(files):
            if file.endswith(suffixes):
                yield os.path.join(directory, file)


def area_of(folder, path):
    """The area folder of a module's file; None for a file at the module's root or outside the module."""
    if not path.startswith(folder + os.sep):
        return None
    parts = os.path.relpath(path, folder).split(os.sep)
    return parts[0] if len(parts) > 1 else None


def main(arguments):
    if len(arguments) != 2:
        print('usage: check-module-boundaries.py <manifest written by CMake>', file=sys.stderr)
        return 2
    with open(arguments[1], encoding='utf-8') as manifest:
        project = Project(json.load(manifest))
    if not project.module_folders:
        # A manifest without modules would let every include through.
        print(f'{arguments[1]}: the manifest names no module', file=sys.stderr)
        return 1
    failures = []
    check_targets(project, failures)
    check_module_headers(project, failures)
    check_areas(project, failures)
    failures = sorted(set(failures))
    for failure in failures:
        print(failure)
    if failures:
        print(f'{len(failures)} include(s) cross a module boundary or close a loop between two areas.')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
