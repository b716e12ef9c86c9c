#!/usr/bin/env python3
"""The folder check must report what it exists to catch: a forbidden include, an unknown folder
and a loop in its own table."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_engine_folders as check  # noqa: E402

TABLE = {"core": [], "ui": ["core"], "scene": ["core", "ui"]}


def tree(files):
    root = pathlib.Path(tempfile.mkdtemp())
    for name, text in files.items():
        path = root / "engine" / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
    return root


class EngineFolderCheck(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("downward and own includes pass",
             {"ui/Button.h": '#include "engine/core/Node.h"\n#include "engine/ui/Image.h"\n',
              "scene/Loader.cpp": '#include "engine/ui/Button.h"\n'}, []),
            ("an upward include names file, line and what is allowed",
             {"ui/Button.cpp": '#include <vector>\n\n#include "engine/scene/SceneReader.h"\n'},
             ["engine/ui/Button.cpp:3: includes engine/scene/; engine/ui/ may include core"]),
            ("the lowest folder may include nothing else",
             {"core/Node.h": '#  include "engine/ui/Image.h"\n'},
             ["engine/core/Node.h:1: includes engine/ui/; engine/core/ may include nothing else"]),
            ("a folder outside the table is reported",
             {"physics/Body.h": "\n"},
             ["engine/physics/: folder missing from the table in check_engine_folders.py"]),
        ]
        for name, files, expected in cases:
            with self.subTest(name):
                self.assertEqual(check.offences(tree(files) / "engine", TABLE), expected)

    def test_loops_in_the_table(self):
        self.assertEqual(check.table_loops(TABLE), [])
        self.assertEqual(check.table_loops({"core": ["ui"], "ui": ["core"]}), [["core", "ui", "core"]])
        self.assertEqual(check.table_loops({"a": ["b"], "b": ["c"], "c": ["a"]}), [["a", "b", "c", "a"]])

    def test_the_engine_as_it_stands(self):
        self.assertEqual(check.table_loops(check.ALLOWED), [])
        root = pathlib.Path(__file__).resolve().parents[2]
        self.assertEqual(check.offences(root / "engine", check.ALLOWED), [])


if __name__ == "__main__":
    unittest.main()
