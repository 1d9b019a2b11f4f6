#!/usr/bin/env python3
"""Plants a break of each rule of scripts/floors in a copy of src/, and sees the check fail on it and pass without."""
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

WINDOW = "#pragma once\n#include \"ui/UIBase.h\"\n{0}\n"
PANEL = "#pragma once\n#include \"engine/scene/Component.h\"\n{0}\n"

# (what is planted, the files and their text, the rule that is to fail, or None for none)
CASES = [
    ("a quoted include of the band from the foundation",
     {"core/Planted.h": '#include "chat/ChatEvents.h"\n'}, "rule 1"),
    ("an include in angle brackets", {"core/Planted.h": "#include <chat/ChatEvents.h>\n"}, "rule 1"),
    ("a path relative to the file", {"core/values/Planted.h": '#include "../../chat/ChatEvents.h"\n'}, "rule 1"),
    ("spaces and a comment within the directive",
     {"core/Planted.h": '  #  include /* the events */ "chat/ChatEvents.h"\n'}, "rule 1"),
    ("a continued line", {"core/Planted.h": '#include \\\n    "chat/ChatEvents.h"\n'}, "rule 1"),
    ("an include beside the file, in a folder of its own",
     {"chat/windows/Planted.h": "", "core/Planted.cpp": '#include "../chat/windows/Planted.h"\n'}, "rule 1"),
    ("includes in comments",
     {"core/Planted.h": '// #include "chat/ChatEvents.h"\n/*\n#include <chat/ChatEvents.h>\n*/\n'
                        'const char* kText = "/*";\n#include "core/Planted2.h"\nconst char* kEnd = "*/";\n',
      "core/Planted2.h": ""}, None),
    ("a system header that shares a folder's name", {"core/Planted.h": "#include <map>\n#include <net/if.h>\n"}, None),
    ("an include of app", {"chat/Planted.cpp": '#include "app/GameInit.h"\n'}, "rule 2"),
    ("a program's main.cpp that wires in app", {"chat/main.cpp": '#include "app/GameInit.h"\n'}, None),
    ("a main.cpp of the foundation that includes app", {"core/main.cpp": '#include "app/GameInit.h"\n'}, "rule 1"),
    ("an include between two folders of one floor",
     {"widgets/Planted.h": '#include "host/Planted.h"\n', "host/Planted.h": ""}, "rule 1"),
    ("a folder that the list leaves out", {"planted/Planted.h": ""}, "on no floor, in no band"),
    ("the window framework's source that includes a feature", {"ui/Planted.cpp": '#include "items/Item.h"\n'},
     "rule 1"),
    ("lua, beneath the window framework, including it", {"lua/Planted.h": '#include "ui/UIBase.h"\n'},
     "rule 1"),
    ("a circle of headers",
     {"chat/PlantedA.h": '#include "social/PlantedB.h"\n', "social/PlantedB.h": '#include "chat/PlantedA.h"\n'},
     "rule 3"),
    ("a window outside windows/", {"chat/UIPlanted.h": WINDOW.format("class UIPlanted : public UIBase {};")}, "rule 4"),
    ("a window declared with alignas",
     {"chat/UIPlanted.h": WINDOW.format("class alignas(8) UIPlanted : public UIBase {};")}, "rule 4"),
    ("a window declared over lines, with attributes, a macro and a qualified base",
     {"chat/UIPlanted.h": WINDOW.format("template <class T>\nstruct [[nodiscard]] REFLECTED UIPlanted final\n"
                                        "    : private Other<T, 2>,\n      public virtual ::UIBase {\n};")}, "rule 4"),
    ("a window's frame, derived from a component through another",
     {"chat/UIPlanted.h": '#include "ui/UIBaseWindow.h"\nclass Frame : public UIBaseWindow {};\n'
                          "class UIPlanted final : public Frame {};\n"}, "rule 4"),
    ("a window parked in ui that one feature uses",
     {"ui/UIPlanted.h": WINDOW.format("class UIPlanted : public UIBase {};"),
      "chat/Planted.cpp": '#include "ui/UIPlanted.h"\n'}, "rule 4"),
    ("a window in ui that only app wires in",
     {"ui/UIPlanted.h": WINDOW.format("class UIPlanted : public UIBase {};"),
      "app/Planted.cpp": '#include "ui/UIPlanted.h"\n'}, None),
    ("a window in hud outside the folders of its screens",
     {"hud/UIPlanted.h": WINDOW.format("class UIPlanted : public UIBase {};")}, "rule 4"),
    ("a window in the foundation", {"lua/UIPlanted.h": "class UIPlanted : public UIBase {};\n"}, "rule 4"),
    ("a window in a feature's windows/ folder",
     {"chat/windows/UIPlanted.h": WINDOW.format("class alignas(8) UIPlanted : public UIBase {};")}, None),
    ("a panel outside windows/", {"chat/UIPlanted.h": PANEL.format("class UIPlanted : public Component {};")},
     "rule 4"),
    ("a panel derived from a component through another",
     {"combat/widgets/UIPlanted.h": PANEL.format("class Plate : public Component {};\n"
                                                 "class UIPlanted final : public Plate {};")}, "rule 4"),
    ("a panel parked in ui that one feature uses",
     {"ui/UIPlanted.h": PANEL.format("class UIPlanted : public Component {};"),
      "chat/Planted.cpp": '#include "ui/UIPlanted.h"\n'}, "rule 4"),
    ("a panel in a feature's windows/ folder",
     {"chat/windows/UIPlanted.h": PANEL.format("class UIPlanted : public Component {};")}, None),
    ("a component outside windows/ that is no panel",
     {"chat/Planted.h": PANEL.format("class Planted : public Component {};")}, None),
    ("a window's data away from its window",
     {"chat/windows/UIPlanted.h": WINDOW.format("class UIPlanted : public UIBase {};"),
      "social/windows/UIPlantedData.h": '#include "ui/UIData.h"\nclass UIPlantedData : public UIData {};\n'},
     "rule 4"),
]


class FloorsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.root = Path(cls.folder.name)
        shutil.copytree(ROOT / "src", cls.root / "src")
        (cls.root / "scripts").mkdir()
        for name in ("floors", "floors.txt"):
            shutil.copy2(ROOT / "scripts" / name, cls.root / "scripts" / name)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def check(self):
        run = subprocess.run([sys.executable, str(self.root / "scripts/floors")], capture_output=True, text=True)
        return run.returncode, run.stdout + run.stderr

    def test_the_tree_as_it_is_passes(self):
        code, output = self.check()
        self.assertEqual(code, 0, output)

    def test_each_planted_break_fails(self):
        for what, files, rule in CASES:
            with self.subTest(what):
                src = self.root / "src"
                planted = [src / name for name in files]
                made = [folder for path in planted for folder in reversed(path.relative_to(src).parents)
                        if folder.parts and not (src / folder).exists()]
                try:
                    for path, text in zip(planted, files.values()):
                        path.parent.mkdir(parents=True, exist_ok=True)
                        path.write_text(text)
                    code, output = self.check()
                finally:
                    for path in planted:
                        path.unlink()
                    for folder in sorted(set(made), key=lambda folder: -len(folder.parts)):
                        (src / folder).rmdir()
                if rule is None:
                    self.assertEqual(code, 0, output)
                else:
                    self.assertEqual(code, 1, output)
                    self.assertIn(f"{rule}," if rule.startswith("rule") else rule, output)
                    # The break is told at the planted file, or at its folder when the folder is the break.
                    self.assertTrue(any(f"src/{name}:" in output or f"src/{name.split('/')[0]} " in output
                                        for name in files), output)


if __name__ == "__main__":
    unittest.main()
