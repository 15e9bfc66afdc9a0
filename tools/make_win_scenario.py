#!/usr/bin/env python3
"""Writes tests/scenarios/flow_win.json: the first level won through play, then the level-won
sequence, the touchdown before the end panel, and Next after the last level.

The flight is the landing scenario's (tests/scenarios/level1_landing.json, written by
tools/make_landing_scenario.py): the same stick moves and fire button from the menu on the
starting lives. This script replays it through the headless runner to find the stretch in
which the helicopter flies into the level-end pickup, keeps the flight up to there, waits for
the pickup, and adds the checks. Run it again after the landing scenario changes:

    python3 tools/make_win_scenario.py [build/dev/rotorlance]
"""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EXE = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build/dev/rotorlance')
LANDING = os.path.join(ROOT, 'tests/scenarios/level1_landing.json')
OUT = os.path.join(ROOT, 'tests/scenarios/flow_win.json')

PANEL = '/HUDCanvas/EndStats'
CHECKS = [
    {"comment": "The level-end pickup starts the landing and switches the end-of-level objects "
                "on: the level-won sequence runs, and the panel stays clear so the touchdown "
                "can be seen."},
    {"until": {"*:GameManager.isLevelComplete": True}, "maxSeconds": 20},
    {"expect": {PANEL + ".active": True, PANEL + "/LevelWon.active": True,
                "/HUDCanvas/Notifications/LifeRewardNotice.active": True,
                PANEL + ":CanvasGroup.alpha": 0, PANEL + ":CanvasGroup.blocksRaycasts": False,
                "*:PlayerMovement.isLanding": True}},
    {"seconds": 1.1},
    {"comment": "The sequence's second half has let go of the stick; the landing goes on."},
    {"expect": {"*:PlayerMovement.joyReset": True, "*:PlayerMovement.speed": {"max": 0},
                PANEL + ":CanvasGroup.alpha": 0}},
    {"until": {"#Player.position": {"near": "/Level01(Clone)/Helipad.position", "tol": 0.05}},
     "maxSeconds": 30},
    {"expect": {PANEL + ":CanvasGroup.alpha": 0, "*:GameManager.isLevelComplete": True}},
    {"seconds": 2},
    {"expect": {PANEL + ":CanvasGroup.alpha": 1, PANEL + ":CanvasGroup.interactable": True}},
    {"comment": "Next after the last level leads to the menu's coming-soon state, where Play "
                "stays put."},
    {"tap": PANEL + "/NextButton"},
    {"until": {"Scene.index": 0}, "maxSeconds": 5},
    {"frames": 2},
    {"expect": {"GameManager.currentLevel": 1,
                "/MenuCanvas/MainScreen/LevelSelection/ComingSoon.active": True}},
    {"tap": "/MenuCanvas/MainScreen/PlayButton"},
    {"frames": 30},
    {"expect": {"Scene.index": 0}},
    {"tap": "/MenuCanvas/MainScreen/LevelSelection/LeftArrow"},
    {"expect": {"GameManager.currentLevel": 0,
                "/MenuCanvas/MainScreen/LevelSelection/ComingSoon.active": False}},
]


def run(script):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, 'probe.json')
        with open(path, 'w') as f:
            json.dump(script, f)
        done = subprocess.run([EXE, '--headless', '--script', path, '--data-dir',
                               os.path.join(tmp, 'data')], capture_output=True, text=True)
    return json.loads(done.stdout)


def main():
    landing = json.load(open(LANDING))
    steps = landing['steps']
    # The flight: everything before the landing scenario waits for the touchdown.
    end = next(i for i, s in enumerate(steps) if '#Player.position' in s.get('until', {}))
    flight = steps[:end]
    # After each stretch of frames, whether the pickup has been taken.
    probe, marks = [], []
    for i, step in enumerate(flight):
        probe.append(step)
        if 'frames' in step or 'seconds' in step:
            probe.append({"dump": ["*:GameManager.isLevelComplete"]})
            marks.append(i)
    report = run(dict(landing, steps=probe))
    taken = [d['value'] for d in report['dumps']]
    if True not in taken:
        sys.exit('make_win_scenario: the landing flight never reaches the level-end pickup')
    # Keep the flight up to the stretch in which the pickup is taken; the held stick carries
    # the helicopter into it, and from the pickup on the stick does nothing.
    cut = marks[taken.index(True)]
    script = {k: v for k, v in landing.items() if k != 'steps'}
    script['steps'] = flight[:cut] + CHECKS
    with open(OUT, 'w') as f:
        f.write(json.dumps(script, indent=1) + '\n')
    check = run(script)
    print(f"make_win_scenario: wrote {OUT}: {len(script['steps'])} steps, "
          f"{'passes' if check['passed'] else 'FAILS: ' + json.dumps(check.get('error') or [c for c in check['checks'] if not c['passed']][:1])}")


if __name__ == '__main__':
    main()
