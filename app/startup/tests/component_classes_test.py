#!/usr/bin/env python3
"""tools/component_classes.py on a small tree: the classes derived from engine::Component directly,
through a class template, through classes of other files and namespaces, nested ones; the marked
ones; and what it leaves out (class templates, enums, other classes, heads in comments and
strings, the tests folders).

    component_classes_test.py TOOL
"""
import os
import subprocess
import sys

TOOL = sys.argv[1]
here = os.path.dirname(os.path.abspath(__file__))
listed = subprocess.run([sys.executable, TOOL, os.path.join(here, "data", "scan"), "--list"],
                        stdout=subprocess.PIPE, text=True, check=True).stdout.splitlines()
assert listed == [
    "engine::Behaviour (marked) engine/core.h:6",
    "engine::MonoBehaviour engine/core.h:7",
    "PanelBase (marked) game/bases.h:9",
    "Panel game/bases.h:11",
    "Rw::Mono::Curve game/units.h:8",
    "TimerManager game/units.h:11",
    "Hero game/units.h:17",
    "Hero::Part game/units.h:18",
    "Hidden game/units.h:26",
], "\n".join(listed)
print("component_classes: %d classes listed" % len(listed))
