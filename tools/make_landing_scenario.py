#!/usr/bin/env python3
"""Writes tests/scenarios/level1_landing.json: the first level flown from the menu to the
helipad with nothing but the joystick and the fire button.

The pilot is worked out here, against the game itself: the level is flown a few seconds at a
time through the headless runner, and after each stretch the pilot looks at where the
helicopter and the ground units are, picks the nearest unit ahead that the guns can reach and
steers over it. Play is deterministic for one seed, so the stick moves found this way replay
exactly as the scenario. Run it again after changing the level's layout or its units:

    python3 tools/make_landing_scenario.py [build/dev/rotorlance]
"""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EXE = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build/dev/rotorlance')
LEVEL = os.path.join(ROOT, 'assets/prefabs/levels/Level01.prefab.json')
OUT = os.path.join(ROOT, 'tests/scenarios/level1_landing.json')

DT = 1 / 60
STICK = (190, 190)   # the joystick's rest position on the 1280 x 720 screen
RANGE = 64           # the knob's travel in pixels
DECIDE = 0.25        # seconds between stick moves
STRETCH = 3.0        # seconds flown between looks at the game
HALT_Z = -1480       # where the rig stops (ScrollStop.Zpos along -z)
SIDE_SPEED = 10      # the first helicopter's sideways speed at full stick

HEADER = [
    {"seconds": 1},
    {"call": "*:MainMenuManager.ClearSaves"},
    {"call": "*:MainMenuManager.SaveDefault"},
    {"tap": "/MenuCanvas/MainScreen/PlayButton"},
    {"until": {"Scene.index": 1}, "maxSeconds": 5},
    {"frames": 2},
    {"expect": {"GameManager.lives": 2, "*:GameManager.deaths": 0}},
    {"button": {"Fire1": True}},
    {"pointer": {"down": list(STICK)}},
    {"frames": 1},
]


def units():
    level = json.load(open(LEVEL))
    enemies = next(c for c in level['children'] if c.get('name') == 'Enemies')
    return [u['name'] for u in enemies['children']]


NAMES = units()
LOOK = ["#Player.position", "*:GameManager.deaths", "GameManager.lives", "/Scroll.position",
        "*:GameManager.isLevelComplete"] + \
       ["/Level01(Clone)/Enemies/%s.position" % n for n in NAMES] + \
       ["/Level01(Clone)/Enemies/%s.tag" % n for n in NAMES]


def run(steps):
    script = {"scene": 0, "seed": 7, "dt": DT, "screen": [1280, 720],
              "steps": HEADER + steps + [{"dump": LOOK}]}
    with tempfile.TemporaryDirectory() as data:
        path = os.path.join(data, 'pilot.json')
        json.dump(script, open(path, 'w'))
        out = subprocess.run([EXE, '--headless', '--script', path, '--data-dir', data],
                             cwd=ROOT, capture_output=True, text=True)
    report = json.loads(out.stdout)
    dumps = {d['address']: d['value'] for d in report['dumps']}
    return dumps


def pick(state, x, z):
    """The nearest unit ahead whose ground the shots can reach from here."""
    best = None
    for n in NAMES:
        p = state.get("/Level01(Clone)/Enemies/%s.position" % n)
        if not p:
            continue
        ahead = z - p[2]          # the level runs toward -z
        if not 16 < ahead < 80:
            continue
        if abs(p[0]) > 27:
            continue
        if best is None or ahead < best[0]:
            best = (ahead, p[0])
    return best[1] if best else 0.0


def stick(h, v=0.0):
    h = max(-1.0, min(1.0, h))
    v = max(-1.0, min(1.0, v))
    return {"pointer": {"move": [STICK[0] + round(h * RANGE), STICK[1] + round(v * RANGE)]}}


def merged(steps):
    """The same flight with a held stick written once: repeated moves to where the knob already
    is change nothing, and the waits between them add up (in whole frames)."""
    out, last = [], None
    for step in steps:
        if "pointer" in step:
            if step == last:
                continue
            last = step
            out.append(step)
        else:
            frames = round(step["seconds"] / DT)
            if out and "frames" in out[-1]:
                out[-1]["frames"] += frames
            else:
                out.append({"frames": frames})
    return out


def main():
    steps = []
    for stretch in range(200):
        state = run(steps)
        if state.get("*:GameManager.isLevelComplete"):
            break
        heli = state.get("#Player.position")
        rig = state["/Scroll.position"][2]
        if heli is None:
            if state.get("GameManager.lives", 0) <= 0:
                sys.exit("the pilot ran out of lives at z %.0f" % rig)
            steps.append({"seconds": STRETCH})
            continue
        x, z = heli[0], heli[2]
        t = 0.0
        while t < STRETCH - 1e-6:
            if rig <= HALT_Z + 0.5:
                # The rig has halted: over the pad's line, then forward onto the pickup.
                h, v = (x - 0.0) / 4.0, 1.0
            else:
                # The stick's right moves the helicopter toward -x (the camera looks along -z).
                h, v = (x - pick(state, x, z)) / 4.0, 0.0
            steps.append(stick(h, v))
            steps.append({"seconds": DECIDE})
            # Until the next look, the pilot reckons where the stick has taken it: at full
            # deflection the helicopter settles at about 10 units per second.
            x = max(-26.0, min(26.0, x - max(-1.0, min(1.0, h)) * SIDE_SPEED * DECIDE))
            t += DECIDE
        print("stretch %d: x %.1f z %.1f rig %.1f deaths %s lives %s" %
              (stretch, x, z, rig, state.get("*:GameManager.deaths"), state.get("GameManager.lives")),
              file=sys.stderr)
    tail = [
        {"pointer": {"up": True}},
        {"until": {"#Player.position": {"near": [0, -20, -1522], "tol": 0.05}}, "maxSeconds": 30},
        {"expect": {"*:GameManager.isLevelComplete": True, "*:PlayerMovement.isLanding": True,
                    "*:PlayerMovement.active": False, "/Scroll:Scroll.enabled": False,
                    "GameManager.lives": {"min": 0},
                    "/Level01(Clone)/Helipad/Beacon.active": False}},
        {"dump": ["Time.time", "GameManager.score", "GameManager.highScore", "*:GameManager.kills",
                  "*:GameManager.deaths", "GameManager.lives", "/Scroll.position",
                  "#Player.position"]},
    ]
    script = {"scene": 0, "seed": 7, "dt": DT, "screen": [1280, 720],
              "steps": HEADER + merged(steps) + tail}
    open(OUT, 'w').write(json.dumps(script, indent=1) + '\n')


if __name__ == '__main__':
    main()
