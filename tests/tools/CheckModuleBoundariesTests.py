#!/usr/bin/env python3
"""The module-boundary check on small trees of its own: each case plants one include in a clean tree and
expects the check to name that file and line, or to pass."""
import contextlib
import importlib.util
import io
import json
import os
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(__file__), '..', '..', 'tools', 'check-module-boundaries.py')
spec = importlib.util.spec_from_file_location('check_module_boundaries', TOOL)
check = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check)

# A clean tree: vorn_core with two areas (Math on Text), vorn_game on the core, vorn_ui on the core, and a
# test program of the game with a support header of no module.
CLEAN_TREE = {
    'EngineModules/Core/Text/Words.h': '',
    'EngineModules/Core/Text/Words.cpp': '#include "Core/Text/Words.h"\n',
    'EngineModules/Core/Math/Vector.h': '#include "Core/Text/Words.h"\n',
    'EngineModules/Core/Math/Vector.cpp': '#include "Core/Math/Vector.h"\n',
    'EngineModules/Core/Module.h': '#include "Core/Math/Vector.h"\n',
    'EngineModules/Game/Game.h': '#include "Core/Module.h"\n',
    'EngineModules/Game/Game.cpp': '#include "Game/Game.h"\n',
    'EngineModules/UI/Widget.h': '#include "Core/Math/Vector.h"\n',
    'EngineModules/UI/Widget.cpp': '#include "UI/Widget.h"\n',
    'tests/support/Helper.h': '#include "Core/Text/Words.h"\n',
    'tests/Game/GameTests.cpp': '#include "Game/Game.h"\n#include "support/Helper.h"\n',
}

TARGETS = [
    ('vorn_core', 'EngineModules/Core', ['Text/Words.cpp', 'Math/Vector.cpp'], []),
    ('vorn_game', 'EngineModules/Game', ['Game.cpp'], ['vorn_core']),
    ('vorn_ui', 'EngineModules/UI', ['Widget.cpp'], ['$<LINK_LIBRARY:WHOLE_ARCHIVE,vorn_core>']),
    ('GameTests', None, ['tests/Game/GameTests.cpp'], ['vorn_game']),
]

# (what is planted, file and line the check must name; None: the tree stays clean)
CASES = [
    ({}, None),
    ({'EngineModules/Game/Game.cpp': '#include "Game/Game.h"\n#include "UI/Widget.h"\n'},
     'EngineModules/Game/Game.cpp:2: includes "UI/Widget.h" of vorn_ui, which vorn_game does not link'),
    ({'EngineModules/Game/Extra.h': '#include "UI/Widget.h"\n'},
     'EngineModules/Game/Extra.h:1: includes "UI/Widget.h" of vorn_ui, which vorn_game does not link'),
    ({'tests/support/Helper.h': '#include "UI/Widget.h"\n'},
     'tests/support/Helper.h:1: includes "UI/Widget.h" of vorn_ui, which GameTests does not link'),
    ({'EngineModules/Core/Text/Words.cpp': '#include "Core/Text/Words.h"\n#include "Core/Math/Vector.h"\n'},
     'EngineModules/Core/Math/Vector.h:1: area Math/ of vorn_core includes Text/, which includes it back at '
     'EngineModules/Core/Text/Words.cpp:2 (1 and 1 such includes)'),
    # The module's root stands above its areas.
    ({'EngineModules/Core/Text/Words.cpp': '#include "Core/Text/Words.h"\n#include "Core/Module.h"\n'}, None),
]


def run_check(planted):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**CLEAN_TREE, **planted}.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), 'w') as file:
                file.write(text)
        targets = []
        for name, folder, sources, links in TARGETS:
            base = os.path.join(root, folder or '')
            targets.append({'name': name, 'module_folder': os.path.join(root, folder) if folder else None,
                            'sources': [os.path.join(base, source) for source in sources], 'links': links})
        manifest = os.path.join(root, 'manifest.json')
        with open(manifest, 'w') as file:
            json.dump({'source_dir': root, 'targets': targets,
                       'include_roots': [os.path.join(root, 'EngineModules'), root, os.path.join(root, 'tests')]}, file)
        output = io.StringIO()
        with contextlib.redirect_stdout(output):
            status = check.main(['check', manifest])
        return status, output.getvalue().splitlines()


class ModuleBoundaryCheck(unittest.TestCase):
    def test_names_each_planted_include_and_passes_a_clean_tree(self):
        for planted, expected in CASES:
            with self.subTest(planted=planted):
                status, lines = run_check(planted)
                if expected is None:
                    self.assertEqual((status, lines), (0, []))
                else:
                    self.assertEqual(status, 1)
                    self.assertEqual(lines[:-1], [expected])

    def test_refuses_a_manifest_without_modules(self):
        with tempfile.TemporaryDirectory() as root:
            manifest = os.path.join(root, 'manifest.json')
            with open(manifest, 'w') as file:
                json.dump({'source_dir': root, 'include_roots': [], 'targets': []}, file)
            with contextlib.redirect_stderr(io.StringIO()):
                self.assertEqual(check.main(['check', manifest]), 1)


if __name__ == '__main__':
    unittest.main()
