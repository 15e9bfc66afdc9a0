#!/usr/bin/env python3
"""Measures the game's mix from the headless mixer, second by second.

Plays the shipped scenes through scripted play (the menu, then the first level with the guns,
missiles and specials in use, a pause, and the extra-life panel after the last helicopter is
lost) and reads the output meter every second. Prints, for each stretch, the peak and RMS of
the output and of the mix before the master limiter (cut at full scale, as a device would cut
it), and how many samples reached full scale.

  tools/measure_mix.py [--build build/dev] [--json]

The level is played with the helicopter's health topped up so the run reaches the level's
end; that is a measuring aid, not how the game plays.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

METER = ["Audio.peakDb", "Audio.rmsDb", "Audio.clippedSamples", "Audio.limitedSamples",
         "Audio.mixPeakDb", "Audio.mixRmsDb", "Audio.mixClippedSamples"]


WINDOWS = []  # the stretch each measured second belongs to, in the script's order


def measure(stretch, seconds, extra=None):
    """Steps that measure `seconds` one-second windows of a stretch of play."""
    steps = []
    for i in range(seconds):
        steps.append({"set": {"Audio.peakDb": 0}})
        if extra:
            steps += extra(i)
        steps.append({"seconds": 1})
        steps.append({"dump": METER})
        WINDOWS.append(stretch)
    return steps


def level_play(i):
    # Missiles every other second, a special now and then, health topped up as the run goes.
    out = [{"set": {"*:Heli.m_CurrentHealth": 100000}}]
    if i % 2 == 0:
        out += [{"pointer": {"down": "/HUDCanvas/MissilesButton"}}, {"frames": 6},
                {"pointer": {"up": True}}]
    if i % 9 == 4:
        out += [{"tap": "/HUDCanvas/SpecialButton"}]
    return out


def script():
    steps = [{"seconds": 1},
             {"call": "*:MainMenuManager.ClearSaves"},
             {"call": "*:MainMenuManager.SaveDefault"},
             {"seconds": 1}]
    steps += measure("menu", 12)
    steps += [{"tap": "/MenuCanvas/MainScreen/PlayButton"},
              {"until": {"Scene.index": 1}, "maxSeconds": 5},
              {"button": {"Fire1": True}}]
    steps += measure("level", 150, level_play)
    steps += [{"set": {"*:Heli.m_CurrentHealth": 100000}}]
    steps += measure("before-pause", 2)
    steps += [{"tap": "/HUDCanvas/PauseButton"}]
    steps += measure("paused", 3)
    steps += [{"tap": "/HUDCanvas/PausePanel/ResumeButton"},
              {"set": {"GameManager.lives": 0}},
              {"set": {"*:Heli.m_CurrentHealth": 0}},
              {"until": {"/HUDCanvas/GetLifeUI.active": True}, "maxSeconds": 20},
              {"seconds": 5}]
    steps += measure("extra-life-panel", 5)
    return {"scene": 0, "seed": 3, "steps": steps}


def run(build):
    exe = os.path.join(build, "rotorlance")
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "measure.json")
        with open(path, "w") as f:
            json.dump(script(), f)
        done = subprocess.run([exe, "--headless", "--script", path, "--data-dir",
                               os.path.join(tmp, "data")], capture_output=True, text=True)
    report = json.loads(done.stdout)
    if report.get("error"):
        sys.exit(f"measure_mix: the script stopped: {report['error']}")
    dumps = report["dumps"]
    if len(dumps) != len(WINDOWS) * len(METER):
        sys.exit(f"measure_mix: the run ended early: {report.get('checks')}")
    windows = []
    for n, stretch in enumerate(WINDOWS):
        w = {"stretch": stretch}
        for d in dumps[n * len(METER):(n + 1) * len(METER)]:
            w[d["address"][len("Audio."):]] = d["value"]
        windows.append(w)
    return windows


def summary(windows):
    out = {}
    for stretch in dict.fromkeys(w["stretch"] for w in windows):
        ws = [w for w in windows if w["stretch"] == stretch]
        busiest = sorted(ws, key=lambda w: w["mixRmsDb"], reverse=True)[:5]
        out[stretch] = {
            "seconds": len(ws),
            "peakDb": max(w["peakDb"] for w in ws),
            "rmsDb of the 5 busiest seconds": [round(w["rmsDb"], 1) for w in busiest],
            "clippedSamples": sum(w["clippedSamples"] for w in ws),
            "limitedSamples": sum(w["limitedSamples"] for w in ws),
            "without the limiter: peakDb": max(w["mixPeakDb"] for w in ws),
            "without the limiter: rmsDb of the 5 busiest seconds":
                [round(w["mixRmsDb"], 1) for w in busiest],
            "without the limiter: clippedSamples": sum(w["mixClippedSamples"] for w in ws),
        }
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/dev", help="folder holding rotorlance")
    parser.add_argument("--json", action="store_true", help="print every second as JSON")
    args = parser.parse_args()
    windows = run(args.build)
    if args.json:
        print(json.dumps(windows, indent=1))
        return
    for stretch, s in summary(windows).items():
        print(f"{stretch}:")
        for k, v in s.items():
            print(f"  {k}: {v}")


if __name__ == "__main__":
    main()
