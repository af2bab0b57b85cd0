#!/usr/bin/env python3
"""The layer check against small trees, one fault each (run by CTest)."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")

LAYERS = """
ms_layer(ms_platform FOLDERS platform SOURCES ${X} LINKS nlohmann_json::nlohmann_json)
ms_layer(ms_vocabulary FOLDERS game/app LINKS ms_platform)
ms_layer(ms_rooms
  FOLDERS game/board game/level  # two folders in one layer
  LINKS ms_vocabulary)
ms_layer(ms_screens FOLDERS ui LINKS ms_vocabulary)
ms_folder_order(src/platform core physics camera input render)  # from the ground up
"""

TOOLS = """
ms_folder_order(tools driver replay bot)
"""

# A tree that keeps its layers; each case adds or changes one file.
CLEAN = {
    "src/platform/core/log.hpp": "#pragma once\n#include <string>\n",
    "src/platform/camera/camera.hpp": '#include "platform/core/log.hpp"\n',
    "src/platform/input/drag.cpp": '#include "platform/camera/camera.hpp"\n#include "platform/input/drag.hpp"\n',
    "src/platform/input/drag.hpp": "#pragma once\n",
    "src/platform/render/frame.cpp": '#include "platform/camera/camera.hpp"\n#include "platform/input/drag.hpp"\n',
    "src/platform/render/frame.hpp": "#pragma once\n",
    # The tools see every layer of src/ and the tools' folders below their own.
    "tools/driver/driver.hpp": '#include "game/app/messages.hpp"\n#include "ui/screen.hpp"\n',
    "tools/replay/replay.cpp": '#include "driver/driver.hpp"\n#include "replay.hpp"\n',
    "tools/replay/replay.hpp": "#pragma once\n",
    "tools/bot/bot.cpp": '#include "replay/replay.hpp"\n#include "driver/driver.hpp"\n',
    "tools/main.cpp": '#include "bot/bot.hpp"\n#include "replay/replay.hpp"\n#include <string>\n',
    "tools/bot/bot.hpp": "#pragma once\n",
    "src/ui/screen.hpp": "#pragma once\n",
    "src/game/app/messages.hpp": '#include "platform/core/log.hpp"\n',
    "src/game/board/grid.cpp": '#include "game/app/messages.hpp"\n#include "game/board/grid.hpp"\n',
    "src/game/board/grid.hpp": "#pragma once\n",
    # The rooms reach the platform through the vocabulary.
    "src/game/level/level.cpp": '#include "game/board/grid.hpp"\n#include "platform/core/log.hpp"\n',
    "src/ui/screen.cpp": '#include "game/app/messages.hpp"\n#include "generated/font.hpp"\n',
    "tests/support/fixture.hpp": "#pragma once\n",
}


class CheckLayersTest(unittest.TestCase):
    def check(self, changes, layers=LAYERS, tools=TOOLS):
        with tempfile.TemporaryDirectory() as root:
            files = dict(CLEAN, **changes)
            files["src/CMakeLists.txt"] = layers
            files["tools/CMakeLists.txt"] = tools
            for path, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                    f.write(text)
            run = subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True, text=True)
            return run.returncode, run.stdout + run.stderr

    def test_a_tree_that_keeps_its_layers_passes(self):
        code, out = self.check({})
        self.assertEqual(code, 0, out)
        self.assertIn("4 layers hold", out)
        self.assertIn("the folders keep their order in src/platform (5 folders), tools (3 folders)", out)

    def test_faults(self):
        cases = [
            ("an include from a lower layer into a higher one",
             {"src/game/app/messages.hpp": '#include "ui/screen.hpp"\n', "src/ui/screen.hpp": ""},
             'src/game/app/messages.hpp:1: includes "ui/screen.hpp": ms_vocabulary does not link ms_screens'),
            ("an include sideways, between layers that do not link",
             {"src/ui/screen.cpp": '#include "game/board/grid.hpp"\n'},
             "ms_screens does not link ms_rooms"),
            ("a cycle between two game folders of one layer",
             {"src/game/board/grid.cpp": '#include "game/level/level.hpp"\n', "src/game/level/level.hpp": ""},
             "include each other in a circle: game/board -> game/level -> game/board"),
            ("a header of the tests in a shipped source",
             {"src/platform/core/log.cpp": '#include "support/fixture.hpp"\n'},
             "from tools/ or tests/"),
            ("a source outside every layer",
             {"src/game/extra/thing.cpp": ""},
             "src/game/extra/thing.cpp: belongs to no layer"),
            ("input reaching up into drawing for the camera",
             {"src/platform/input/drag.cpp": '#include "platform/render/frame.hpp"\n'},
             'src/platform/input/drag.cpp:1: includes "platform/render/frame.hpp": the order of src/platform puts '
             "src/platform/render above src/platform/input"),
            ("a folder of the engine layer outside its order",
             {"src/platform/extra/thing.cpp": ""},
             "src/platform/extra/thing.cpp: belongs to no folder of the order of src/platform"),
            ("the driver reaching up into the replays",
             {"tools/driver/driver.cpp": '#include "replay/replay.hpp"\n'},
             'tools/driver/driver.cpp:1: includes "replay/replay.hpp": the order of tools puts tools/replay above '
             "tools/driver"),
            ("a tools folder reaching up to the command line's own files",
             {"tools/main.hpp": "#pragma once\n", "tools/bot/bot.cpp": '#include "../main.hpp"\n'},
             'includes "../main.hpp": the order of tools puts the files directly in tools above tools/bot'),
            ("a folder of the tools outside their order",
             {"tools/extra/thing.cpp": '#include "driver/driver.hpp"\n'},
             "tools/extra/thing.cpp: belongs to no folder of the order of tools"),
            ("a header of the tests in a tool",
             {"tools/replay/replay.cpp": '#include "support/fixture.hpp"\n'},
             'tools/replay/replay.cpp:1: includes "support/fixture.hpp" from tests/'),
        ]
        for name, changes, expected in cases:
            with self.subTest(name):
                code, out = self.check(changes)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_layers_that_link_in_a_circle(self):
        code, out = self.check({}, LAYERS + "ms_layer(ms_a FOLDERS x LINKS ms_b)\nms_layer(ms_b FOLDERS y LINKS ms_a)\n")
        self.assertEqual(code, 1, out)
        self.assertIn("the layers link in a circle: ms_a -> ms_b -> ms_a", out)

if __name__ == "__main__":
    unittest.main()
